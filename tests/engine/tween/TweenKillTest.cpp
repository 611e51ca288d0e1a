/*
 * Checks how tweens end early: through their handle, by target, all at once, from inside a
 * callback, or because their target was destroyed. Each test counts callbacks or watches written
 * values, then steps further frames to show that nothing more happens. A plain kill leaves the
 * value where it is, while a kill with completion writes the end value and calls OnComplete.
 * Several tests rely on tweens being updated in the order they were made.
 */
#include "TweenFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::TweenRef;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::Gauge;
using tweentest::TweenTest;

namespace {

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndItsHandleGoesInert) {
  float value = 0;
  int completes = 0;
  TweenRef ref =
      Tweens::To(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
      });
  Frames(30);
  ref.Kill();
  EXPECT_FALSE(ref.IsActive());
  ref.OnComplete([&] { completes += 10; }).SetDelay(0);  // inert: no effect, no crash
  // Asking a dead handle to complete must not write the end value or call back, so value stays at
  // 0.5 and completes at 0.
  ref.Kill(true);
  Frames(60);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(service().ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndEvenFromTheDelay) {
  GameObject& o = world.CreateObject("o");
  o.transform().SetPosition({1, 1, 1});
  int completes = 0;
  TweenRef ref =
      Tweens::Move(o.transform(), {5, 0, 0}, 1).SetDelay(3).OnComplete([&] { ++completes; });
  // Two frames are far short of the three-second delay, so the move has not begun when it is told
  // to complete.
  Frames(2);
  ref.Kill(true);
  EXPECT_EQ(o.transform().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(completes, 1);
  Frames(10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllWithCompleteSparesTweensItsCallbacksStart) {
  float a = 0, b = 0, follow = 0;
  TweenRef followUp;
  Tweens::To(0, 1, 2, [&](float v) { a = v; }).OnComplete([&] {
    followUp = Tweens::To(0, 1, 1, [&](float v) { follow = v; });
  });
  Tweens::To(0, 1, 2, [&](float v) { b = v; });
  Frames(3);
  // Counts the two tweens that existed at the call. The one started by the first completion is
  // neither counted nor finished, although it is made while the kill is still going on.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(followUp.IsActive());
  // Sixty frames are the follow-up's whole second, so it plays normally after surviving.
  Frames(60);
  EXPECT_EQ(follow, 1.0f);
}

TEST_F(TweenTest, KillByTargetFindsTransformTweensByTheirObjectAndSparesTheRest) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  auto* gauge = b.AddComponent<Gauge>();
  TweenRef move = Tweens::Move(a.transform(), {1, 0, 0}, 1);
  TweenRef scale = Tweens::Scale(a.transform(), 2, 1);
  TweenRef other = Tweens::Move(b.transform(), {1, 0, 0}, 1);
  // The gauge sits on b but is named as the target itself, so this tween belongs to the component
  // and not to b.
  TweenRef fill =
      Tweens::To([gauge] { return gauge->fill; }, [gauge](float v) { gauge->fill = v; }, 1.0f, 1)
          .SetTarget(gauge);
  TweenRef untargeted = Tweens::To(0, 1, 1, [](float) {});

  // Both tweens on a are found through its transform: the move and the scale.
  EXPECT_EQ(Tweens::Kill(&a.transform()), 1 + 1) << "the transform stands for its object";
  EXPECT_EQ(Tweens::Kill(a), 0) << "already killed";
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  // The untargeted tween has no target either, so a null argument must not be taken as a match for
  // it.
  EXPECT_EQ(Tweens::Kill(nullptr), 0) << "an empty target names no tween";
  EXPECT_TRUE(untargeted.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(fill.IsActive());
  EXPECT_EQ(Tweens::Kill(*gauge), 1);
  EXPECT_TRUE(other.IsActive()) << "a component's tweens are not its object's";
  EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, KillAllInsideOnCompleteSparesTweensStartedAfterItInThatCallback) {
  float before = 0, after = 0, running = 0;
  int killedCompletes = 0;
  TweenRef madeBefore, madeAfter;
  TweenRef long1 =
      Tweens::To(0, 1, 5, [&](float v) { running = v; }).OnComplete([&] { ++killedCompletes; });
  // Ends in the sixth pass, as 0.1 s is six frames. Its callback then makes one tween, kills all,
  // and makes another, so only the last may live on.
  Tweens::To(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    madeBefore = Tweens::To(0, 1, 0.5f, [&](float v) { before = v; });
    // Kills without completing, so killedCompletes stays 0. It also takes madeBefore, which has
    // had no update yet and leaves before at 0.
    Tweens::KillAll();
    madeAfter =
        Tweens::To(0, 1, 0.5f, [&](float v) { after = v; }).OnComplete([&] { after += 100; });
  });
  // Made after the short one, so not yet updated in the pass that kills it.
  TweenRef long2 = Tweens::To(0, 1, 5, [](float) {}).OnComplete([&] { ++killedCompletes; });
  Frames(6);
  EXPECT_FALSE(long1.IsActive());
  EXPECT_FALSE(long2.IsActive());
  EXPECT_FALSE(madeBefore.IsActive());
  EXPECT_TRUE(madeAfter.IsActive());
  // The exact value does not matter, only that long1 never writes again after this.
  float frozen = running;
  Frames(60);
  EXPECT_EQ(running, frozen);
  EXPECT_EQ(before, 0.0f);
  // The last update writes 1 and the completion adds 100. A further update would put back 1, and a
  // second completion would give 201.
  EXPECT_EQ(after, 101.0f) << "ran to its end and completed";
  EXPECT_EQ(killedCompletes, 0);
}

TEST_F(TweenTest, TweenKilledDuringThePassIsNotUpdatedAgain) {
  int victimUpdates = 0;
  TweenRef victim;
  // Made first, so it runs before the victim in the pass. It captures the handle by reference and
  // therefore sees the tween assigned on the next line.
  Tweens::To(0, 1, 1, [](float) {}).OnUpdate([&] { victim.Kill(); });
  victim = Tweens::To(0, 1, 1, [](float) {}).OnUpdate([&] { ++victimUpdates; });
  Frames(5);
  EXPECT_EQ(victimUpdates, 0);

  // Killed by its own update: the pass that reaches its end does not complete it.
  int completes = 0;
  TweenRef self;
  // With zero duration the first pass is also the last, so the kill in OnUpdate comes between the
  // final write and the completion.
  self = Tweens::To(0, 1, 0, [](float) {}).OnUpdate([&] { self.Kill(); }).OnComplete([&] {
    ++completes;
  });
  Frames(2);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
  GameObject& mover = world.CreateObject("mover");
  GameObject& bar = world.CreateObject("bar");
  auto* gauge = bar.AddComponent<Gauge>();
  int moverCalls = 0, fillCalls = 0;
  // Updates add 1 and completions add 100, so one counter shows which of the two ran.
  TweenRef move =
      Tweens::Move(mover.transform(), {9, 0, 0}, 1).OnUpdate([&] { ++moverCalls; }).OnComplete([&] {
        moverCalls += 100;
      });
  // The setter holds a raw pointer: the target is what keeps it from a destroyed gauge.
  TweenRef fill = Tweens::To([gauge] { return gauge->fill; },
                             [gauge, &fillCalls](float v) {
                               gauge->fill = v;
                               ++fillCalls;
                             },
                             1.0f, 1)
                      .SetTarget(gauge)
                      .OnComplete([&] { fillCalls += 100; });
  Frames(10);
  world.Destroy(mover);
  world.Destroy(bar);
  Frames(1);  // destroyed at the end of this frame, after its pass
  // Ten frames plus the one in which the objects were destroyed make 11; a completion would have
  // made it 111.
  EXPECT_EQ(moverCalls, 11);
  EXPECT_EQ(fillCalls, 11);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fill.IsActive());
  // The target is gone, so even a kill that asks for completion must not write or call back.
  move.Kill(true);
  Frames(60);
  EXPECT_EQ(moverCalls, 11);
  EXPECT_EQ(fillCalls, 11);
  EXPECT_EQ(service().ActiveCount(), 0);
}

}  // namespace
