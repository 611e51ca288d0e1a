/*
 * Drives whole animators through world frames and checks state, pose, parameters and logged
 * events. A test spawns a hero from the fixture's template, sets parameters or calls Play or
 * CrossFade, steps the world with Frames and then reads the results. Most steps are 0.125 long,
 * which makes times such as 0.375 and 0.5 exact, so a test can stop right on an exit time or
 * event. A state entered by a plain transition shows time 0 in that frame, whereas one started by
 * Play already advances in the next frame.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Log.h"

using animtest::AnimatorFixture;
using animtest::EventSink;
using engine::Animator;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// Bundles the parts of one spawned hero that the tests touch. They are references, so a Hero must
// not be used once its object has been destroyed.
struct Hero {
  GameObject& go;
  Animator& anim;
  Transform& arm;
  GameObject& lamp;
  EventSink& sink;
};

class AnimatorTest : public AnimatorFixture {
 protected:
  // The lookups are dereferenced unchecked, so the template must keep both components and the
  // children named "Arm" and "Lamp".
  Hero Spawn() {
    GameObject& go = SpawnHero();
    return {go, *go.GetComponent<Animator>(), *go.transform().Find("Arm"),
            go.transform().Find("Lamp")->gameObject(), *go.GetComponent<EventSink>()};
  }
};

// The first frame moves Idle on by 0.125. In the second the trigger switches to Walk, which is
// posed at time 0 rather than 0.125.
TEST_F(AnimatorTest, TriggerTransitionIsTakenInTheFrameItIsSetAndStartsTheTarget) {
  Hero h = Spawn();
  Frames(1);
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_FLOAT_EQ(h.arm.localPosition().x, 0.125f);

  h.anim.SetTrigger("go");
  Frames(1);
  EXPECT_EQ(State(h.anim), "Walk");
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0);
  EXPECT_FLOAT_EQ(h.arm.localPosition().x, 10) << "the target's first pose in the same frame";
  EXPECT_FALSE(h.anim.GetBool("go")) << "the transition used the trigger";

  Frames(1);
  // One frame of 0.125 in a clip of length 2 is 0.0625, and 10 + 10 * 0.0625 gives the 10.625
  // below.
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.0625f);
  EXPECT_FLOAT_EQ(h.arm.localPosition().x, 10.625f);

  h.anim.SetInteger("mode", 2);
  Frames(1);
  EXPECT_EQ(State(h.anim), "Idle") << "int condition";
}

// Idle has length 1, so its normalised time equals the seconds played. Time is advanced before the
// exit time is tested, which is why the frame that reaches 0.5 also switches.
TEST_F(AnimatorTest, ExitTimesWaitForTheirPointInThePass) {
  Hero h = Spawn();
  Frames(3);  // Idle at 0.375 of its looping pass
  h.anim.SetTrigger("attack");
  Frames(1);
  EXPECT_EQ(State(h.anim), "Attack") << "0.375 → 0.5 crosses the exit time";

  // Attack plays once for 0.5 s, then leaves at exit time 1.
  Frames(3);
  EXPECT_EQ(State(h.anim), "Attack");
  // Three frames are 0.375 of a clip lasting 0.5. The fourth reaches 1 and so Attack's exit time.
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.75f);
  Frames(1);
  EXPECT_EQ(State(h.anim), "Idle");

  // Set after this pass's exit point: waits for the next pass.
  Frames(5);  // Idle at 0.625
  h.anim.SetTrigger("attack");
  // 0.625 + 6 * 0.125 is 1.375. The exit point of the second pass lies at 1.5, so the trigger
  // stays set until the frame after.
  Frames(6);  // 1.375
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_TRUE(h.anim.GetBool("attack"));
  Frames(1);  // 1.5
  EXPECT_EQ(State(h.anim), "Attack");
}

// A set trigger is stored, not offered for one frame only. It goes away when a transition uses it
// or when ResetTrigger clears it.
TEST_F(AnimatorTest, TriggerIsKeptUntilATransitionUsesItOrItIsReset) {
  Hero h = Spawn();
  h.anim.SetTrigger("go");
  Frames(1);
  ASSERT_EQ(State(h.anim), "Walk");

  h.anim.SetTrigger("go");  // Walk has no transition on it
  Frames(20);
  EXPECT_EQ(State(h.anim), "Walk");
  EXPECT_TRUE(h.anim.GetBool("go"));
  h.anim.SetInteger("mode", 2);
  Frames(1);
  // Idle could use the kept "go" at once, but Walk → Idle was this frame's transition, so "go" has
  // to wait for the next frame.
  EXPECT_EQ(State(h.anim), "Idle") << "one transition per layer and frame";
  h.anim.SetInteger("mode", 0);
  Frames(1);
  EXPECT_EQ(State(h.anim), "Walk") << "the kept trigger fires once Idle can use it";
  EXPECT_FALSE(h.anim.GetBool("go"));

  h.anim.SetTrigger("go");
  h.anim.ResetTrigger("go");
  h.anim.SetInteger("mode", 2);
  Frames(1);
  // With mode still at 2, a leftover "go" would send Idle to Walk and straight back, and the check
  // could miss it. At 0 Walk has no way out, so a leftover trigger would show.
  h.anim.SetInteger("mode", 0);
  Frames(10);
  EXPECT_EQ(State(h.anim), "Idle") << "a reset trigger is gone";
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButNotTheirTargetUnlessAllowed) {
  // "Empty" has no clip and must still be left. Attack is only at 0.25 of its 0.5 when "hit" is
  // taken, so its own exit does not compete.
  for (const char* from : {"Idle", "Walk", "Attack", "Aim", "Empty"}) {
    SCOPED_TRACE(from);
    Hero h = Spawn();
    ASSERT_TRUE(h.anim.Play(from));
    Frames(1);
    // Shows that the lamp was on before, so that the later check really sees the effect of Hit's
    // curve.
    EXPECT_TRUE(h.lamp.activeSelf());
    h.anim.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(State(h.anim), "Hit");
    EXPECT_EQ(h.arm.localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(h.lamp.activeSelf());
    world.Destroy(h.go);
    Frames(1);
  }

  Hero h = Spawn();
  h.anim.SetTrigger("hit");
  // The first frame enters Hit at 0 and the second brings it to 0.25 of its pass. The next one
  // must give 0.5; a restart would give 0.
  Frames(2);
  ASSERT_EQ(State(h.anim), "Hit");
  h.anim.SetTrigger("hit");
  Frames(1);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.5f) << "not restarted";
  EXPECT_TRUE(h.anim.GetBool("hit"));
  // From 0.5 these frames reach 0.75 and 1, where Hit leaves for Idle. "hit" is still set, but it
  // needs a frame of its own.
  Frames(2);  // Hit ends → Idle, where the kept trigger is taken again
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_TRUE(h.lamp.activeSelf()) << "Idle does not animate the lamp: back to rest";
  Frames(1);
  EXPECT_EQ(State(h.anim), "Hit");

  // Moves Hit on to 0.25, so that a restart at 0 can be told from carrying on to 0.5.
  Frames(1);
  h.anim.SetTrigger("flash");
  Frames(1);
  EXPECT_EQ(State(h.anim), "Hit");
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0) << "allowed to restart";
}

TEST_F(AnimatorTest, PlayAtNormalisedTimeWithSpeedZeroScrubsAFrozenPose) {
  Hero h = Spawn();
  Frames(1);
  // The first frame has already logged Idle's event at 0, which would spoil the checks for an
  // empty log below.
  h.sink.log.clear();
  h.anim.SetSpeed(0);
  ASSERT_TRUE(h.anim.Play("Aim", 0, 0.25f));
  Frames(1);
  // A quarter of the 90 degree sweep. Play's start time takes effect in the next frame even at
  // speed 0.
  EXPECT_NEAR(h.arm.localEulerAngles().z, 22.5f, 1e-3);
  EXPECT_EQ(h.arm.localPosition(), Vec3(0, 0, 0)) << "Idle's curve gone back to rest";
  Frames(5);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.25f);

  // Frozen means hands off: nothing is rewritten until something changes.
  h.arm.SetLocalEulerAngles({0, 0, 5});
  Frames(2);
  EXPECT_NEAR(h.arm.localEulerAngles().z, 5, 1e-3);

  // A new Play counts as a change, so the pose is written again and replaces the 5 degrees set by
  // hand: 0.75 * 90 is 67.5.
  h.anim.Play("Aim", 0, 0.75f);
  Frames(1);
  EXPECT_NEAR(h.arm.localEulerAngles().z, 67.5f, 1e-3);
  EXPECT_TRUE(h.sink.log.empty()) << "no events while frozen";

  h.anim.SetSpeed(1);
  Frames(1);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.875f);
  EXPECT_NEAR(h.arm.localEulerAngles().z, 78.75f, 1e-3);
  EXPECT_TRUE(h.sink.log.empty()) << "the 0.25 event lies behind the scrubbed time";

  // An unknown state is reported by the return value and leaves the current one running.
  EXPECT_FALSE(h.anim.Play("NoSuchState"));
  EXPECT_EQ(State(h.anim), "Aim");
}

// An event fires in the frame whose step reaches its time. Idle's events are not listed in time
// order in the file but must come out in that order.
TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
  using Log = std::vector<std::string>;
  Hero h = Spawn();
  Frames(1);
  EXPECT_EQ(h.sink.log, Log({"Say:start"})) << "an event at 0 fires on entering";
  Frames(2);
  EXPECT_EQ(h.sink.log.size(), 1u);
  Frames(1);  // 0.5
  EXPECT_EQ(h.sink.log, Log({"Say:start", "Count:7"}));
  Frames(3);
  EXPECT_EQ(h.sink.log.size(), 2u);
  Frames(1);  // 1.0: the end of the pass, then the start of the next
  EXPECT_EQ(h.sink.log, Log({"Say:start", "Count:7", "Amount:1.50", "Say:start"}));

  // Frames longer than the gaps between events skip nothing and repeat nothing.
  h.sink.log.clear();
  // Play starts Idle again from 0 although it is the current state, so "Say:start" comes once
  // more. The three frames end at 0.3, 0.6 and 0.9, and the second passes 0.5.
  h.anim.Play("Idle");
  world.Frame(0.3);
  world.Frame(0.3);
  world.Frame(0.3);
  EXPECT_EQ(h.sink.log, Log({"Say:start", "Count:7"}));
  world.Frame(0.3);  // 0.9 → 1.2 wraps
  EXPECT_EQ(h.sink.log, Log({"Say:start", "Count:7", "Amount:1.50", "Say:start"}));

  // A frame spanning several passes fires once for each.
  h.sink.log.clear();
  h.anim.Play("Tick");
  // Each frame of 0.2 covers two passes of 0.1, which makes four pings. The event lies in
  // mid-pass, so rounding at the pass borders does not change the count.
  world.Frame(0.2);
  world.Frame(0.2);
  EXPECT_EQ(h.sink.log, Log(4, "Ping"));

  // A clip that plays once fires its end event once, however long it is held.
  h.sink.log.clear();
  h.anim.Play("Attack");
  // Four frames reach 0.5, where the end event fires and Attack also leaves for Idle. Idle is
  // entered at 0 without advancing, so "Say:start" is not in the log yet.
  Frames(4);
  EXPECT_EQ(h.sink.log, Log({"Say:swing", "Count:3"}));

  h.sink.log.clear();
  h.anim.Play("Idle");
  h.anim.SetSpeed(0);
  // Even the event at 0 stays silent, because time has to move for an event to fire.
  Frames(10);
  EXPECT_TRUE(h.sink.log.empty()) << "none at speed 0";
}

// During a fade both states keep running and the source stays the current one. The target becomes
// current when the fade ends.
TEST_F(AnimatorTest, CrossFadeBlendsBothPosesAndEndsInTheTarget) {
  Hero h = Spawn();
  Frames(1);  // Idle at 0.125
  ASSERT_TRUE(h.anim.CrossFade("Walk", 0.25f));
  Frames(1);  // Idle 0.25 (x 0.25), Walk 0.125 (x 10.625), half way
  EXPECT_TRUE(h.anim.IsInTransition(0));
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_EQ(h.anim.GetNextStateInfo(0).name, "Walk");
  EXPECT_EQ(h.anim.GetCurrentClipName(0), "Idle");
  // Half of 0.25 plus half of 10.625 is 5.4375.
  EXPECT_FLOAT_EQ(h.arm.localPosition().x, 0.5f * 0.25f + 0.5f * 10.625f);
  Frames(1);
  EXPECT_FALSE(h.anim.IsInTransition(0));
  EXPECT_EQ(State(h.anim), "Walk");
  EXPECT_EQ(h.anim.GetCurrentClipName(0), "Ground_Walk");
  // Walk's time ran on through the fade: 0.25 of 2 is 0.125, so x is 10 + 1.25.
  EXPECT_FLOAT_EQ(h.arm.localPosition().x, 11.25f);

  // A transition with a duration fades the same way; triggers wait for the fade to end.
  h.anim.SetInteger("mode", 2);
  Frames(1);
  // Once the fade below has reached Walk, mode at 2 would offer Walk → Idle next to the waiting
  // "hit".
  h.anim.SetInteger("mode", 0);
  h.anim.SetTrigger("stroll");
  Frames(1);
  EXPECT_TRUE(h.anim.IsInTransition(0));
  h.anim.SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(h.anim.GetNextStateInfo(0).name, "Walk");
  Frames(1);
  EXPECT_EQ(State(h.anim), "Hit") << "taken as soon as the fade ended";

  h.anim.CrossFade("Aim", 1.0f);
  Frames(1);
  // Only 0.125 of the 1.0 fade has run. Play ends it at once, before another frame.
  h.anim.Play("Walk");
  EXPECT_FALSE(h.anim.IsInTransition(0)) << "Play cuts a fade short";
}

// Rebind works at once: state and parameters are read back before the next frame. "mode" has no
// default in the controller and returns to 0, while "pace" and "grounded" return to the defaults
// given there.
TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateAndParameters) {
  Hero h = Spawn();
  h.anim.SetTrigger("go");
  Frames(3);
  h.anim.SetInteger("mode", 5);
  h.anim.SetBool("grounded", false);
  h.anim.SetFloat("pace", 3);
  h.anim.SetTrigger("hit");
  h.anim.SetSpeed(0);
  h.anim.Rebind();
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_EQ(h.anim.GetInteger("mode"), 0);
  EXPECT_TRUE(h.anim.GetBool("grounded"));
  EXPECT_FLOAT_EQ(h.anim.GetFloat("pace"), 0.5f);
  EXPECT_FALSE(h.anim.GetBool("hit"));
  Frames(1);
  // Walk had moved the arm to 11.25. Rebind leaves the speed at 0, so Idle is posed exactly at its
  // start; at speed 1 x would be 0.125.
  EXPECT_EQ(h.arm.localPosition(), Vec3(0, 0, 0)) << "pose applied though frozen";

  // Play right after a rebind wins, as the attack pose does.
  h.anim.SetSpeed(1);
  h.anim.Rebind();
  h.anim.Play("Attack");
  Frames(1);
  EXPECT_EQ(State(h.anim), "Attack");
}

TEST_F(AnimatorTest, UpdateModeEnabledFlagAndReactivation) {
  Hero h = Spawn();
  Hero u = Spawn();
  u.anim.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  // A scale of 0 stops scaled time, so h stays at 0, while u still gets two full steps of 0.125.
  world.SetTimeScale(0);
  Frames(2);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0);
  EXPECT_FLOAT_EQ(u.anim.GetCurrentStateInfo(0).normalizedTime, 0.25f);
  world.SetTimeScale(1);

  h.anim.SetEnabled(false);
  // Time that passes while the animator is disabled is not caught up: the frame after enabling it
  // adds a single 0.125.
  Frames(2);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0);
  h.anim.SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(h.anim.GetCurrentStateInfo(0).normalizedTime, 0.125f);

  // Switched off and on again it starts over, unless asked to keep its state.
  h.anim.SetTrigger("go");
  u.anim.SetKeepStateOnDisable(true);
  u.anim.SetTrigger("go");
  Frames(1);
  h.go.SetActive(false);
  u.go.SetActive(false);
  // The states are read without a frame in between, so the reset to Idle has already happened by
  // the end of this off and on.
  h.go.SetActive(true);
  u.go.SetActive(true);
  EXPECT_EQ(State(h.anim), "Idle");
  EXPECT_EQ(State(u.anim), "Walk");
}

// No default state is named, so each layer starts in the first one listed. Speed 0 keeps Walk at
// its first key, which makes the base pose (10, 0, 0) throughout.
TEST_F(AnimatorTest, UpperLayersOverrideByWeightAndLeaveTheRestToTheBase) {
  dir.Write("Anim/Lift.json", R"({"curves": [{"path": "Arm", "property": "position",
    "keys": [{"time": 0, "value": [0, 4, 0]}]}]})");
  dir.Write("Anim/Layered.json", R"({"layers": [
    {"name": "Base", "states": [{"name": "Walk", "clip": "Anim/Walk"}]},
    {"name": "Upper", "states": [{"name": "None"}, {"name": "Lift", "clip": "Anim/Lift"}]}]})");
  Hero h = Spawn();
  h.anim.SetController(engine::Resources::Load<engine::AnimatorController>("Anim/Layered"));
  h.anim.SetSpeed(0);
  ASSERT_EQ(h.anim.GetLayerIndex("Upper"), 1);

  Frames(1);
  EXPECT_EQ(h.arm.localPosition(), Vec3(10, 0, 0)) << "an empty upper state leaves the base";
  // No layer is passed, and the state is found in the upper one. At the initial weight it replaces
  // the base position completely.
  h.anim.Play("Lift");
  Frames(1);
  EXPECT_EQ(h.arm.localPosition(), Vec3(0, 4, 0));
  h.anim.SetLayerWeight(1, 0.5f);
  Frames(1);
  // Half of (10, 0, 0) plus half of (0, 4, 0). Changing the weight makes the pose get written
  // again although the animator is frozen.
  EXPECT_EQ(h.arm.localPosition(), Vec3(5, 2, 0));
  EXPECT_EQ(h.anim.GetCurrentClipName(1), "Lift");
  EXPECT_EQ(h.anim.GetCurrentClipName(0), "Ground_Walk");
}

TEST_F(AnimatorTest, BuiltFromContentAndCopiedWithFreshState) {
  dir.Write("Things/Slow.json", R"({"name": "Slow",
    "components": [{"$type": "Animator", "controller": "Anim/HeroController", "speed": 0.5,
                    "updateMode": "UnscaledTime"}, {"$type": "EventSink"}],
    "children": [{"name": "Arm"}, {"name": "Lamp"}]})");
  auto tpl = engine::Resources::LoadTemplate("Things/Slow");
  ASSERT_TRUE(tpl);
  GameObject& a = world.Instantiate(*tpl);
  auto* anim = a.GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FLOAT_EQ(anim->speed(), 0.5f);
  EXPECT_EQ(anim->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);
  Frames(2);
  // Two frames of 0.125 at speed 0.5 add up to 0.125.
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.125f);
  anim->SetTrigger("go");
  Frames(1);

  // Copied from the live object, not the template. The controller is shared, but the copy starts
  // in Idle while its source is already in Walk.
  GameObject& b = world.Instantiate(a);
  auto* copy = b.GetComponent<Animator>();
  EXPECT_EQ(copy->controller(), anim->controller());
  EXPECT_EQ(State(*copy), "Idle");
  EXPECT_EQ(State(*anim), "Walk");

  // Events and UI bindings reach the animator's own methods by name.
  engine::Registry::Get().InvokeOnObject(b, "SetTrigger", engine::MethodArg::String("go"));
  Frames(1);
  EXPECT_EQ(State(*copy), "Walk");
}

TEST_F(AnimatorTest, UnknownNamesAndMissingPartsAreWarnedOnce) {
  std::vector<std::string> warnings;
  // The observer holds a reference to the local vector, so it must be removed before the test
  // returns. The message arrives as a view and is copied into a string.
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  dir.Write("Anim/Optional.json", R"({"length": 1, "curves": [
    {"path": "Cape", "property": "scale", "keys": [{"time": 0, "value": [3, 3, 3]}]},
    {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [7, 0, 0]}]}],
    "events": [{"time": 0, "method": "NobodyListens"}]})");
  dir.Write("Anim/OptionalController.json", R"({"layers": [{"states": [
    {"name": "Pose", "clip": "Anim/Optional"}]}]})");
  auto ctrl = engine::Resources::Load<engine::AnimatorController>("Anim/OptionalController");
  ASSERT_TRUE(ctrl);
  Hero a = Spawn();
  Hero b = Spawn();
  a.anim.SetController(ctrl);
  b.anim.SetController(ctrl);
  // Several frames, so that a warning repeated on each frame would raise the counts.
  Frames(3);
  EXPECT_EQ(a.arm.localPosition(), Vec3(7, 0, 0)) << "the parts that are there still move";
  a.anim.SetTrigger("nope");
  a.anim.SetTrigger("nope");
  // The name counts, not the call: three calls through two setters on one animator give a single
  // warning.
  a.anim.SetInteger("nope", 1);
  engine::Log::SetObserver({});

  auto count = [&](const std::string& needle) {
    int n = 0;
    // Adds 1 for each warning that contains the text, however often it occurs in it.
    for (auto& w : warnings) n += w.find(needle) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count("'Cape'"), 1) << "once for the controller, not per animator";
  EXPECT_EQ(count("NobodyListens"), 2) << "once per animator";
  EXPECT_EQ(count("'nope'"), 1);
}

}  // namespace
