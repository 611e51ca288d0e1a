/*
 * Builds the content the animator tests run on, and the sink that logs their events. SetUp points
 * the static resource roots at a temp folder, then writes the clips, a controller that refers to
 * them and a hero template that refers to the controller. SpawnHero loads that template and puts
 * an instance into the test's world. The tests work out their expected numbers from the keys,
 * lengths and exit times written here, so changing one of these shifts their results.
 */
#include "AnimFixture.h"

namespace animtest {

// These strings are the names that clip events give under "method": Idle's "Count" event with the
// int 7 ends up in the log as "Count:7".
void EventSink::Describe(engine::TypeBuilder<EventSink>& t) {
  t.Method("Ping", &EventSink::Ping)
      .Method("Count", &EventSink::Count)
      .Method("Amount", &EventSink::Amount)
      .Method("Say", &EventSink::Say);
}

ENGINE_COMPONENT(EventSink)

void AnimatorFixture::SetUp() {
  engine::Resources::SetRoots({dir.path()});
  // Arm x runs 0 → 1 over a looping second.
  dir.Write("Anim/Idle.json", R"({"length": 1, "loop": true,
    "curves": [{"path": "Arm", "property": "position",
                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
    "events": [{"time": 0.5, "method": "Count", "int": 7}, {"time": 0, "method": "Say", "string": "start"},
               {"time": 1, "method": "Amount", "float": 1.5}]})");
  // Arm x runs 10 → 20 over two looping seconds.
  dir.Write("Anim/Walk.json", R"({"name": "Ground_Walk", "length": 2, "loop": true,
    "curves": [{"path": "Arm", "property": "position",
                "keys": [{"time": 0, "value": [10, 0, 0]}, {"time": 2, "value": [20, 0, 0]}]}]})");
  // Without "loop" the clip plays once. Its Count event sits exactly on the end, at 0.5.
  dir.Write("Anim/Attack.json", R"({"length": 0.5,
    "curves": [{"path": "Arm", "property": "position",
                "keys": [{"time": 0, "value": [100, 0, 0]}, {"time": 0.5, "value": [150, 0, 0]}]}],
    "events": [{"time": 0, "method": "Say", "string": "swing"}, {"time": 0.5, "method": "Count", "int": 3}]})");
  // A single key holds its value through the whole clip. The length must be given, since the last
  // key is at 0.
  dir.Write("Anim/Hit.json", R"({"length": 0.5,
    "curves": [{"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
               {"path": "Lamp", "property": "active", "keys": [{"time": 0, "value": false}]}]})");
  // The aiming sweep: Arm turns 0 → 90 degrees about z, scrubbed by normalised time.
  dir.Write("Anim/Aim.json", R"({"length": 1,
    "curves": [{"path": "Arm", "property": "rotation",
                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}],
    "events": [{"time": 0.25, "method": "Ping"}]})");
  // Ten passes a second, an event in the middle of each.
  dir.Write("Anim/Tick.json", R"({"length": 0.1, "loop": true,
    "events": [{"time": 0.05, "method": "Ping"}]})");

  // The 0.25 fade on "stroll" takes two frames of kDt, and Idle's exit time of 0.5 falls on its
  // fourth frame. "hit" and "flash" lead to the same state but differ in whether they may restart
  // it.
  dir.Write("Anim/HeroController.json", R"({
    "parameters": [{"name": "go", "type": "trigger"}, {"name": "stroll", "type": "trigger"},
                   {"name": "attack", "type": "trigger"}, {"name": "hit", "type": "trigger"},
                   {"name": "flash", "type": "trigger"}, {"name": "mode", "type": "int"},
                   {"name": "grounded", "type": "bool", "default": true},
                   {"name": "pace", "type": "float", "default": 0.5}],
    "layers": [{"name": "Base", "defaultState": "Idle",
      "states": [
        {"name": "Idle", "clip": "Anim/Idle", "transitions": [
          {"to": "Walk", "conditions": ["go"]},
          {"to": "Walk", "conditions": ["stroll"], "duration": 0.25},
          {"to": "Attack", "conditions": ["attack"], "exitTime": 0.5}]},
        {"name": "Walk", "clip": "Anim/Walk", "transitions": [
          {"to": "Idle", "conditions": [{"parameter": "mode", "op": "==", "value": 2}]}]},
        {"name": "Attack", "clip": "Anim/Attack", "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Hit", "clip": "Anim/Hit", "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Aim", "clip": "Anim/Aim"},
        {"name": "Tick", "clip": "Anim/Tick"},
        {"name": "Empty"}],
      "anyState": [{"to": "Hit", "conditions": ["hit"]},
                   {"to": "Hit", "conditions": ["flash"], "canTransitionToSelf": true}]}]})");

  dir.Write("Things/Hero.json", R"({"name": "Hero",
    "components": [{"$type": "Animator", "controller": "Anim/HeroController"}, {"$type": "EventSink"}],
    "children": [{"name": "Arm"}, {"name": "Lamp"}]})");
}

// The roots are static and outlive the fixture, so they are put back for whatever test runs next.
void AnimatorFixture::TearDown() { engine::Resources::SetRoots({"content"}); }

engine::GameObject& AnimatorFixture::SpawnHero() {
  auto tpl = engine::Resources::LoadTemplate("Things/Hero");
  EXPECT_TRUE(tpl);
  return world.Instantiate(*tpl);
}

}  // namespace animtest
