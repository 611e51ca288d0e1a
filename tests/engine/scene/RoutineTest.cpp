/*
 * Runs coroutines on components in a small world and checks when they begin, resume and stop.
 * Starting a routine runs it up to its first wait inside the call, and the tests then step the
 * world to let it go on. Progress is read from the component's log, the routine handles and the
 * frame counter.
 */
#include <gtest/gtest.h>

#include "scene/World.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::World;

namespace {

struct Host : engine::Component {
  std::vector<std::string> log;
  // Logs on both sides of the wait, so one entry means still waiting or stopped and two mean
  // finished.
  Routine Waits(double seconds, bool real) {
    log.push_back("begin");
    if (real)
      co_await engine::WaitRealSeconds(seconds);
    else
      co_await engine::WaitSeconds(seconds);
    log.push_back("end@" + std::to_string(world().frameCount()));
  }
  Routine Inner() {
    log.push_back("inner");
    co_await engine::NextFrame();
    log.push_back("inner-done");
  }
  // Awaiting a routine runs it as part of this one: both "done" entries appear in the same frame.
  Routine Outer() {
    co_await Inner();
    log.push_back("outer-done");
  }
};

// Frame at which a one-second wait ends, or 0 if it never does within 300 frames.
uint64_t EndFrame(float scale, bool real) {
  World w;
  auto* h = w.CreateObject("h").AddComponent<Host>();
  w.SetTimeScale(scale);
  h->StartRoutine(h->Waits(1.0, real));
  EXPECT_EQ(h->log, std::vector<std::string>{"begin"}) << "runs at once to its first wait";
  for (int i = 0; i < 300; ++i) {
    w.Frame(1.0 / 60);
    // The second entry was written during the frame just run, so the counter still holds the frame
    // of the end.
    if (h->log.size() == 2) return w.frameCount();
  }
  return 0;
}

TEST(Routines, ScaledWaitsStretchAndStallRealWaitsDoNot) {
  // At scale 0.5 a scaled second takes two real ones, or 120 frames of 1/60; at scale 0 game time
  // stands still and the wait cannot end.
  struct Case {
    float scale;
    bool real;
    uint64_t frame;
  } cases[] = {
      {1.0f, false, 60}, {0.5f, false, 120}, {0.0f, false, 0},
      {1.0f, true, 60},  {0.5f, true, 60},   {0.0f, true, 60},
  };
  for (auto c : cases) {
    uint64_t got = EndFrame(c.scale, c.real);
    // Float sums of 1/60 may land one frame either side of the exact count.
    if (c.frame == 0)
      EXPECT_EQ(got, 0u) << "scale " << c.scale;
    else
      EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.frame), 1.0)
          << "scale " << c.scale << (c.real ? " real" : " scaled");
  }
}

TEST(Routines, StoppedWhenTheObjectIsSwitchedOffOrDestroyed) {
  World w;
  auto& o = w.CreateObject("h");
  auto* h = o.AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->Waits(0.1, false));
  EXPECT_TRUE(r.IsRunning());
  o.SetActive(false);
  EXPECT_FALSE(r.IsRunning());
  o.SetActive(true);
  // 20 frames are about 0.33 seconds, well past the 0.1 second wait.
  for (int i = 0; i < 20; ++i) w.Frame(1.0 / 60);
  EXPECT_EQ(h->log.size(), 1u) << "a stopped routine never resumes";

  // Switching the component off does not stop its routines.
  RoutineHandle r2 = h->StartRoutine(h->Waits(0.05, false));
  h->SetEnabled(false);
  for (int i = 0; i < 10; ++i) w.Frame(1.0 / 60);
  EXPECT_FALSE(r2.IsRunning());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(h->log.back().rfind("end@", 0), 0u);

  RoutineHandle r3 = h->StartRoutine(h->Waits(1, false));
  // The component dies with its object, so the checks below use the handle and the world's count,
  // not h.
  w.Destroy(o);
  w.Frame(1.0 / 60);
  EXPECT_FALSE(r3.IsRunning());
  EXPECT_EQ(w.routines().Count(), 0u);
}

TEST(Routines, StopByHandleAndNestedRoutines) {
  World w;
  auto* h = w.CreateObject("h").AddComponent<Host>();
  RoutineHandle a = h->StartRoutine(h->Waits(0.1, false));
  RoutineHandle b = h->StartRoutine(h->Waits(0.1, false));
  h->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  h->StopAllRoutines();
  EXPECT_FALSE(b.IsRunning());

  h->log.clear();
  h->StartRoutine(h->Outer());
  EXPECT_EQ(h->log, std::vector<std::string>{"inner"});
  w.Frame(1.0 / 60);
  EXPECT_EQ(h->log, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

}  // namespace

namespace {

struct Waiter : engine::Component {
  Routine WaitOn(std::shared_ptr<bool> flag) {
    std::function<bool()> raised = [flag] { return *flag; };
    co_await engine::WaitUntil(std::move(raised));
  }
};

// A predicate's captures are owned once by the wait: the count is back to the caller's alone
// when the routine ends, and nothing is released twice (the sanitizer build checks that).
TEST(Routines, AWaitUntilPredicateReleasesItsCapturesOnce) {
  World w;
  auto* h = w.CreateObject("h").AddComponent<Waiter>();
  auto flag = std::make_shared<bool>(false);
  h->StartRoutine(h->WaitOn(flag));
  w.Frame(1.0 / 60);
  // The coroutine's own parameter and the predicate's capture can both hold the flag, so the check
  // asks for more than one owner, not an exact number.
  EXPECT_GT(flag.use_count(), 1) << "the waiting routine holds the flag";
  *flag = true;
  w.Frame(1.0 / 60);
  w.Frame(1.0 / 60);
  EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
