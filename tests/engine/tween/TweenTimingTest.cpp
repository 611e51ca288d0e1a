/*
 * Checks when tweens update and what they write on each pass: easing curves, delays, time scale,
 * callback counts, and the moment a new tween starts to run. The easing functions here work out
 * the expected values independently of the engine. Durations are chosen to be whole numbers of
 * frames at 60 a second, so each test can name the exact pass in which something happens.
 */
#include <cmath>
#include <functional>

#include "TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::TweenTest;

namespace {

// Penner's equations in their (t, b, c, d) form: time, start, change, duration.
double PennerOutQuad(double t, double b, double c, double d) {
  // t becomes the fraction played. At one half the result is b + 0.75c, so most of the change
  // comes early.
  t /= d;
  return -c * t * (t - 2) + b;
}
// Two cubic halves that meet in the middle: at half time t becomes 1, the second branch makes it
// -1, and the result is b + c/2.
double PennerInOutCubic(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
// Goes past the end before settling: at half time the value is already about b + 1.088c, and at
// full time it is exactly b + c.
double PennerOutBack(double t, double b, double c, double d) {
  const double s = 1.70158;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

// When setEase is false, ease is not used. The default case lists Linear there, which would not
// match the out-quad values if it were applied.
struct EaseCase {
  const char* name;
  bool setEase;  // false: leave the default
  Ease ease;
  double (*expected)(double, double, double, double);
};

TEST_F(TweenTest, NumberTweenFollowsThePennerCurves) {
  const EaseCase cases[] = {
      {"default (out-quad)", false, Ease::Linear, PennerOutQuad},
      {"in-out-cubic", true, Ease::InOutCubic, PennerInOutCubic},
      {"out-back", true, Ease::OutBack, PennerOutBack},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1;
    auto ref = Tweens::To(2, 12, 0.8f, [&](float v) { value = v; });
    if (c.setEase) ref.SetEase(c.ease);
    for (int frame = 1; frame <= 48; ++frame) {
      world.Frame(kDt);
      // 48 frames make 0.8 s; the cap keeps rounding from taking t past the duration. The expected
      // curve gets a change of 10, from 2 to 12.
      double t = std::min(frame * kDt, 0.8);
      ASSERT_NEAR(value, c.expected(t, 2, 10, 0.8), 1e-4) << "frame " << frame;
    }
    EXPECT_EQ(value, 12.0f) << "the end is written exactly";
    EXPECT_FALSE(ref.IsActive());
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  GameObject& o = world.CreateObject("o");
  int updates = 0;
  Tweens::Move(o.transform(), {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    ++updates;
  });
  Frames(15);
  o.transform().SetPosition({4, 2, 0});  // moved by the game while the tween waits
  // 15 + 14 = 29 frames, one short of the half-second delay.
  Frames(14);
  EXPECT_EQ(updates, 0) << "no updates while the delay runs";
  EXPECT_EQ(o.transform().position(), (Vec3{4, 2, 0}));
  Frames(1 + 30);  // delay over, then half of the play
  // The frame that ends the delay already updates, with no time played, and 30 more follow.
  // Halfway from (4, 2, 0) to (10, 0, 0) is (7, 1, 0).
  EXPECT_EQ(updates, 31);
  Vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, 7, 1e-4) << "halfway from where it was when the delay ended";
  EXPECT_NEAR(p.y, 1, 1e-4);
}

TEST_F(TweenTest, RealTimeIgnoresTheTimeScale) {
  for (float scale : {0.0f, 0.5f}) {
    for (bool realTime : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << (realTime ? " real" : " scaled"));
      world.SetTimeScale(scale);
      float value = -1;
      Tweens::To(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUpdate(realTime);
      Frames(30);
      // At scale 0 a scaled tween must still have written its start value, 0, over the -1 set
      // above.
      EXPECT_NEAR(value, realTime ? 0.5f : 0.5f * scale, 1e-4);
      // The setter refers to this round's value, so the tween must be gone before value leaves
      // scope.
      Tweens::KillAll();
    }
  }
}

TEST_F(TweenTest, OnUpdateEveryPassAndOnCompleteExactlyOnce) {
  struct Case {
    float duration;
    int passes;  // updates before completion, at 60 passes a second
  };
  for (Case c : {Case{0.5f, 30}, Case{0, 1}}) {
    SCOPED_TRACE(c.duration);
    int updates = 0, completes = 0, updatesAtComplete = -1;
    float value = 0;
    auto ref = Tweens::To(0, 3, c.duration, [&](float v) { value = v; });
    ref.OnUpdate([&] { ++updates; }).OnComplete([&] {
      ++completes;
      updatesAtComplete = updates;
    });
    // For the zero duration this steps no frames, and both counts are still 0.
    Frames(c.passes - 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, c.passes - 1);
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updatesAtComplete, c.passes) << "the last value is written before completion";
    EXPECT_EQ(value, 3.0f);
    Frames(20);
    EXPECT_EQ(updates, c.passes);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, TweensMadeDuringThePassWaitForTheNextOneAndTheirDelayCountsFromCreation) {
  int plainUpdates = 0, delayedUpdates = 0;
  double delayedStartedAt = -1;
  Tweens::To(0, 1, 0, [](float) {}).OnComplete([&] {
    // Both made at time 1/60, in the first pass.
    Tweens::To(0, 1, 1, [](float) {}).OnUpdate([&] { ++plainUpdates; });
    Tweens::To(0, 1, 0, [](float) {}).SetDelay(static_cast<float>(2 * kDt)).OnUpdate([&] {
      // Only the first update records the time, because the counter goes up as it is tested.
      if (delayedUpdates++ == 0) delayedStartedAt = world.timeAsDouble();
    });
  });
  Frames(1);
  EXPECT_EQ(plainUpdates, 0);
  EXPECT_EQ(delayedUpdates, 0);
  EXPECT_EQ(service().ActiveCount(), 2);
  Frames(1);
  EXPECT_EQ(plainUpdates, 1);
  EXPECT_EQ(delayedUpdates, 0) << "one frame of its two-frame delay has passed";
  Frames(1);
  EXPECT_EQ(plainUpdates, 2);
  EXPECT_EQ(delayedUpdates, 1);
  // Created at 1/60 with two frames of delay, it starts at 3/60. Counting from its first pass
  // would make that 4/60.
  EXPECT_NEAR(delayedStartedAt, 3 * kDt, 1e-9);
}

TEST_F(TweenTest, TweenMadeBeforeThePassInTheSameFrameStartsFromZeroElapsed) {
  // Made during the components' tick of frame 1: that frame's time has already passed.
  GameObject& o = world.CreateObject("o");
  float value = -1;
  bool made = false;
  struct Maker : engine::Component {
    std::function<void()> tick;
    void OnTick() override { tick(); }
  };
  o.AddComponent<Maker>()->tick = [&] {
    // Ticks come every frame, so the flag lets only the first one make the tween.
    if (std::exchange(made, true)) return;
    Tweens::To(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
  };
  Frames(1);
  EXPECT_EQ(value, 0.0f) << "started in this frame's pass, with no time played yet";
  Frames(30);
  // Thirty frames after a start at zero give one half; counting the frame of creation would give
  // 31/60, about 0.517.
  EXPECT_NEAR(value, 0.5f, 1e-4);
}

}  // namespace
