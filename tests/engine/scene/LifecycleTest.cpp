/*
 * Drives a World one frame at a time and compares, in exact order, the entries its components
 * leave in a shared log with those expected. Each test builds a small object tree, switches,
 * copies or destroys parts of it, and then runs a frame where the effect waits for one. The log is
 * global to the tests, so it has to be emptied between steps for an expectation to cover only what
 * came after the last one. A few tests look at handles, lookups or counters instead of the log.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "scene/World.h"

using engine::GameObject;
using engine::Handle;
using engine::World;
using scenetest::Log;
using scenetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }
  // Reading also empties the log, so a bare call throws away the entries made by setup.
  Lines Take() {
    Lines l = Log();
    Log().clear();
    return l;
  }
  World world;
  static constexpr double kDt = 1.0 / 60;
};

// The label has to be in place before AddComponent, because the creation entry is logged inside
// that call and already carries it.
Recorder& AddRecorder(GameObject& o, const std::string& label) {
  scenetest::NextLabel() = label;
  return *o.AddComponent<Recorder>();
}

TEST_F(Lifecycle, EntriesRunInOrderAcrossAFrameAndASwitchOff) {
  GameObject& o = world.CreateObject("o");
  auto* r = o.AddComponent<Recorder>();  // created with the default label
  EXPECT_EQ(Take(), (Lines{"r.create", "r.enable"}));
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"r.start", "r.tick", "r.late"}));
  o.SetActive(false);
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"r.disable"}));
  o.SetActive(true);
  world.Frame(kDt);
  // No second creation or start.
  EXPECT_EQ(Take(), (Lines{"r.enable", "r.tick", "r.late"}));
  // Here the object stays active and only the component goes off, which gives the same single
  // entry and no further ticks.
  r->SetEnabled(false);
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"r.disable"}));
}

// Has only a late tick: the world stops walking it for the other frame entries.
class LateOnly : public engine::Component {
 protected:
  void OnLateTick() override { Log().push_back("q.late"); }
};

TEST_F(Lifecycle, EntriesAComponentLeavesEmptyKeepTheOthersInActivationOrder) {
  GameObject& a = world.CreateObject("a");
  AddRecorder(a, "a");
  world.CreateObject("q").AddComponent<LateOnly>();
  AddRecorder(world.CreateObject("b"), "b");
  Take();
  world.Frame(kDt);
  // Order goes by phase first and by activation within a phase: both ticks come before any late
  // tick, and q sits between a and b only where it has an entry.
  EXPECT_EQ(Take(), (Lines{"a.start", "b.start", "a.tick", "b.tick", "a.late", "q.late", "b.late"}));
  a.SetActive(false);
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"a.disable", "b.tick", "q.late", "b.late"}));
  // Switched on again, it comes after those that stayed on, in every entry.
  a.SetActive(true);
  // The second frame shows that the new order lasts and is not just an effect of the switch-on.
  for (int i = 0; i < 2; ++i) {
    world.Frame(kDt);
    Lines want{"b.tick", "a.tick", "q.late", "b.late", "a.late"};
    if (i == 0) want.insert(want.begin(), "a.enable");
    EXPECT_EQ(Take(), want) << "frame " << i;
  }
}

TEST_F(Lifecycle, ObjectsMadeAndDestroyedDuringAFrame) {
  GameObject& spawner = world.CreateObject("spawner");
  Recorder& s = AddRecorder(spawner, "s");
  // Empty until the first tick fills it, so the callback spawns one object however many frames
  // run.
  Handle<GameObject> made;
  s.onTick = [&](Recorder& self) {
    if (made) return;
    GameObject& n = self.world().CreateObject("new");
    AddRecorder(n, "n");
    made = &n;
  };
  world.Frame(kDt);
  // The new one is created and enabled at once, but starts and ticks from the next frame.
  EXPECT_EQ(Take(), (Lines{"s.create", "s.enable", "s.start", "s.tick", "n.create", "n.enable",
                           "s.late"}));
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"n.start", "s.tick", "n.tick", "s.late", "n.late"}));

  // Destroyed during a tick: it finishes the frame and goes at its end.
  s.onTick = [&](Recorder& self) { self.world().Destroy(*made); };
  // Only one frame may run with this callback, since it dereferences a handle that is empty once
  // the frame ends.
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"s.tick", "n.tick", "s.late", "n.late", "n.disable", "n.destroy"}));
  EXPECT_FALSE(made);
  EXPECT_EQ(made.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesEmptyAfterwards) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  AddRecorder(child, "c");
  Handle<GameObject> hp(parent), hc(child);
  Handle<Recorder> hr(child.GetComponent<Recorder>());
  Take();
  // Only the parent is named; the child is marked along with it.
  world.Destroy(parent);
  EXPECT_TRUE(hp && hc && hr) << "still there until the frame ends";
  EXPECT_TRUE(parent.IsDestroyPending() && child.IsDestroyPending());
  world.Frame(kDt);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  // Pending destruction doesn't skip the first start: c had not run yet, so it starts and ticks in
  // this frame before it goes.
  EXPECT_EQ(Take(), (Lines{"c.start", "c.tick", "c.late", "c.disable", "c.destroy"}));
  EXPECT_EQ(world.Find("parent"), nullptr);

  // A new object may reuse the slot; the old handle must still read empty.
  GameObject& again = world.CreateObject("again");
  EXPECT_FALSE(hp);
  EXPECT_TRUE(Handle<GameObject>(again));
}

TEST_F(Lifecycle, CopyOfAnInactiveTemplateWaitsForItsFirstSwitchOn) {
  GameObject& tpl = world.CreateObject("tpl");
  AddRecorder(tpl, "t");
  tpl.SetActive(false);
  Take();
  GameObject& copy = world.Instantiate(tpl);
  EXPECT_TRUE(Take().empty()) << "no creation step while inactive";
  copy.SetActive(true);
  // The template is still off, so these entries can only come from the copy, which took over the
  // label.
  EXPECT_EQ(Take(), (Lines{"t.create", "t.enable"}));
}

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheTreeOnly) {
  GameObject& outside = world.CreateObject("outside");
  GameObject& root = world.CreateObject("root");
  GameObject& a = world.CreateObject("a", &root.transform());
  Recorder& r = AddRecorder(root, "r");
  r.other = &outside;
  // One reference into the copied tree and one out of it, so the same list shows both outcomes.
  r.points = {&a.transform(), &outside.transform()};
  r.value = 7;
  Recorder& ra = AddRecorder(a, "ra");
  ra.other = &root;

  GameObject& copy = world.Instantiate(root);
  auto* cr = copy.GetComponent<Recorder>();
  GameObject& ca = copy.transform().GetChild(0)->gameObject();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->value, 7);
  EXPECT_EQ(cr->label, "r");
  EXPECT_EQ(cr->other.Get(), &outside);
  EXPECT_EQ(cr->points[0].Get(), &ca.transform());
  EXPECT_EQ(cr->points[1].Get(), &outside.transform());
  // A reference from child up to root is remapped too, not just those pointing down.
  EXPECT_EQ(ca.GetComponent<Recorder>()->other.Get(), &copy);
}

TEST_F(Lifecycle, SwitchingOffAParentStopsChildrenThatWereOn) {
  GameObject& p = world.CreateObject("p");
  GameObject& on = world.CreateObject("on", &p.transform());
  GameObject& off = world.CreateObject("off", &p.transform());
  AddRecorder(on, "on");
  AddRecorder(off, "off");
  // Switched off by itself before its parent, so the parent's switch must neither log it again nor
  // bring it back.
  off.SetActive(false);
  Take();
  p.SetActive(false);
  EXPECT_EQ(Take(), (Lines{"on.disable"}));
  p.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"on.enable"}));
  EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(Lifecycle, FindSkipsInactiveObjectsAndFollowsPaths) {
  GameObject& canvas = world.CreateObject("Canvas");
  GameObject& home = world.CreateObject("HomeScreen", &canvas.transform());
  GameObject& btn = world.CreateObject("btnPlay", &home.transform());
  EXPECT_EQ(world.Find("btnPlay"), &btn);
  EXPECT_EQ(world.Find("Canvas/HomeScreen/btnPlay"), &btn);
  // The button's own switch stays on; an inactive ancestor is enough to hide it, by bare name and
  // by full path.
  home.SetActive(false);
  EXPECT_EQ(world.Find("btnPlay"), nullptr);
  EXPECT_EQ(world.Find("Canvas/HomeScreen/btnPlay"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, MethodsAreCalledByName) {
  GameObject& o = world.CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  EXPECT_TRUE(engine::Registry::Get().InvokeOnObject(o, "Bump", engine::MethodArg::Int(3)));
  EXPECT_EQ(r.value, 3);
  // An unknown method name is reported through the return value.
  EXPECT_FALSE(engine::Registry::Get().InvokeOnObject(o, "Nope"));
}

TEST_F(Lifecycle, FixedStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    // Sixty frames of 1/60 s make one second: at scale 1 that is 1 / 0.02 = 50 steps, at 0.5 it is
    // 0.5 / 0.02 = 25, and at 0 no time passes. The totals fall right on a step boundary, so
    // rounding in how time is added up can shift a count by one.
    int steps;
  } cases[] = {{1.0f, 50}, {0.5f, 25}, {0.0f, 0}};
  for (auto c : cases) {
    // A fresh world for each case keeps leftover time from one scale out of the next count.
    World w;
    struct Counter : engine::Component {
      int steps = 0;
      void OnPhysicsTick() override { ++steps; }
    };
    auto* counter = w.CreateObject("c").AddComponent<Counter>();
    w.SetTimeScale(c.scale);
    for (int i = 0; i < 60; ++i) w.Frame(1.0 / 60);
    EXPECT_EQ(counter->steps, c.steps) << "scale " << c.scale;
    EXPECT_FLOAT_EQ(w.timeSettings().fixedDeltaTime, 0.02f) << "the step is never changed";
  }
}

}  // namespace
