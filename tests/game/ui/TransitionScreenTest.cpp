/*
 * Plays the shipped transition in 1/60 s frames and reads the hole size, the panels around it, the
 * time scale and the static isZoomIn flag. The fixture clears that flag before and after each test
 * because it outlives the world. Show freezes the time scale, so the frames that follow advance
 * the animation on real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/ShippedUi.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/TransitionScreen.h"
#include "ui/UiSystem.h"

using Vantor::UI::TransitionScreen;

namespace {

constexpr double kDt = 1.0 / 60;

// The shipped transition under a bare canvas.
class Transition : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseShippedUi(world);
    TransitionScreen::isZoomIn = false;
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    transition =
        world.Instantiate(*engine::Resources::LoadTemplate("UI/Transition"), &canvas.transform())
            .GetComponent<TransitionScreen>();
    ASSERT_NE(transition, nullptr);
    world.Frame(kDt);
  }
  void TearDown() override { TransitionScreen::isZoomIn = false; }
  void Run(double seconds) {
    // Rounding matters: 0.25 s must give 15 frames, and truncation could drop one if the quotient
    // fell just below 15.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) world.Frame(kDt);
  }

  engine::World world;
  TransitionScreen* transition = nullptr;
};

TEST_F(Transition, ClosingPlaysOnRealTimeWhileFrozenThenActsAndStaysCovered) {
  int actions = 0;
  transition->Show(false, [&] {
    ++actions;
    EXPECT_EQ(world.timeScale(), 1) << "time runs again before the action";
  });
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_TRUE(TransitionScreen::isZoomIn) << "the next scene opens with the reverse";
  EXPECT_FLOAT_EQ(transition->HoleSize(), TransitionScreen::kOpenSize);
  Run(0.25);
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_NEAR(transition->HoleSize(), TransitionScreen::kOpenSize / 2, 300) << "linear";
  // Each panel's position is half the hole plus 1000 from the centre, so a hole of 1000 would put
  // left at -1500 and top at 1500.
  EXPECT_NEAR(transition->left->anchoredPosition.x, -transition->HoleSize() / 2 - 1000, 1e-2);
  EXPECT_NEAR(transition->top->anchoredPosition.y, transition->HoleSize() / 2 + 1000, 1e-2);
  EXPECT_EQ(actions, 0);
  // With the 15 frames before, this makes 33 frames or 0.55 s, just past the half second that
  // closing takes.
  Run(0.3);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FLOAT_EQ(transition->HoleSize(), 0);
  EXPECT_FLOAT_EQ(transition->center->sizeDelta.x, 0);
  EXPECT_TRUE(transition->gameObject().activeSelf()) << "a closed iris leaves the screen covered";
}

TEST_F(Transition, OpeningTakesASecondThenHidesAndClearsTheFlag) {
  TransitionScreen::isZoomIn = true;
  transition->Show(true, nullptr);
  EXPECT_FALSE(TransitionScreen::isZoomIn);
  Run(0.9);
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_TRUE(transition->gameObject().activeSelf());
  // Nine more frames after 54 make 1.05 s, just past the full second.
  Run(0.15);
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(transition->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(transition->HoleSize(), TransitionScreen::kOpenSize);
}

TEST_F(Transition, ASecondShowDropsTheFirstAndItsAction) {
  int first = 0, second = 0;
  transition->Show(false, [&] { ++first; });
  Run(0.2);
  transition->Show(false, [&] { ++second; });
  // Long enough for either closing to finish, so a zero count for the first action means it was
  // dropped and is not merely late.
  Run(0.6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
