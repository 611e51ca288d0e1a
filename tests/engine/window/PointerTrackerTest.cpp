/*
 * Checks how raw SDL mouse and touch events become one pointer state per frame. Events go in
 * through Handle, whose result tells whether the event was taken, and NextFrame gives a position
 * in pixels from the bottom left with a down flag. Sizes are set first because flipping and
 * scaling depend on them. The events are built by hand, so no window has to be open.
 */
#include <gtest/gtest.h>

#include "window/PointerTracker.h"

namespace {

using engine::PointerTracker;
using engine::Vec2;

// SDL_Event is a union, so only the member that matches the type is filled; motion and button
// events lay out their fields differently.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

// SDL gives touch coordinates as fractions of the window from its top left, not in points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  e.tfinger.touchId = touch;
  return e;
}

class PointerTrackerTest : public ::testing::Test {
 protected:
  // Points and pixels are equal here, so the scale is 1 and only the y axis is flipped.
  void SetUp() override { t.SetSizes(540, 960, 540, 960); }
  PointerTracker t;
};

TEST_F(PointerTrackerTest, MouseIsTheFingerWithOriginBottomLeft) {
  t.Handle(Mouse(SDL_MOUSEMOTION, 100, 900));
  auto s = t.NextFrame();
  // SDL counts y from the top: 960 - 900 = 60.
  EXPECT_EQ(s.position, Vec2(100, 60));
  EXPECT_FALSE(s.down);
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
  t.Handle(Mouse(SDL_MOUSEMOTION, 120, 800));
  s = t.NextFrame();  // the press frame reports where it went down
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.position, Vec2(100, 60));
  s = t.NextFrame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.position, Vec2(120, 160));
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 700));
  s = t.NextFrame();
  EXPECT_FALSE(s.down);
  EXPECT_EQ(s.position, Vec2(130, 260));
  // Right button is not the finger.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(t.Handle(right));
  EXPECT_FALSE(t.NextFrame().down);
}

TEST_F(PointerTrackerTest, HighDpiScalesPointsToPixels) {
  t.SetSizes(540, 960, 1080, 1920);
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 960));
  // Two pixels per point: x 270 becomes 540, and y 960, the bottom edge, becomes 0.
  EXPECT_EQ(t.NextFrame().position, Vec2(540, 0));
  t.Handle(Finger(SDL_FINGERMOTION, 0.25f, 0.25f));  // not owning: ignored
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 0));
  EXPECT_EQ(t.NextFrame().position, Vec2(0, 1920));
}

TEST_F(PointerTrackerTest, TouchesCountOnceAndSynthesizedEventsAreIgnored) {
  // A touch, with the mouse events SDL makes up from it.
  EXPECT_TRUE(t.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.25f)));
  EXPECT_FALSE(t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.Handle(Mouse(SDL_MOUSEMOTION, 0, 0, SDL_TOUCH_MOUSEID)));
  auto s = t.NextFrame();
  EXPECT_TRUE(s.down);
  // 0.5 x 540 = 270, and a quarter down from the top is 0.75 x 960 = 720.
  EXPECT_EQ(s.position, Vec2(270, 720));
  // A second finger is not the pointer.
  EXPECT_FALSE(t.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)));
  EXPECT_FALSE(t.Handle(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2)));
  EXPECT_TRUE(t.NextFrame().down);
  t.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.5f));
  EXPECT_EQ(t.NextFrame().position, Vec2(270, 480));
  // The made-up mouse release arrives while the real finger is still down, so it must not end the
  // press.
  EXPECT_FALSE(t.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(t.NextFrame().down);
  t.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  EXPECT_FALSE(t.NextFrame().down);
  // Touches SDL makes up from the mouse are ignored too.
  EXPECT_FALSE(t.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID)));
  EXPECT_FALSE(t.NextFrame().down);
}

TEST_F(PointerTrackerTest, ATapInsideOneFrameIsFedOverTwo) {
  // Down, up and down again before any frame is read: each change gets a frame of its own, and the
  // second press keeps its own position until then.
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 950));
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 950));
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 950));
  EXPECT_TRUE(t.NextFrame().down);
  EXPECT_FALSE(t.NextFrame().down);
  auto s = t.NextFrame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.position, Vec2(20, 10));
  EXPECT_TRUE(t.NextFrame().down);
}

TEST_F(PointerTrackerTest, ReleaseLiftsAHeldFinger) {
  t.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  t.NextFrame();
  // Lifts the finger without a release event from SDL; the next frame reports it as up.
  t.Release();
  EXPECT_FALSE(t.NextFrame().down);
  EXPECT_FALSE(t.held());
  // The mouse works again after a touch was lifted this way.
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  EXPECT_TRUE(t.NextFrame().down);
}

}  // namespace
