// A bot's attack: the aim swings from pointing right onto its target, then it lets go.
#include <gtest/gtest.h>

#include <cmath>

#include "DuelRoom.h"

namespace pvptest {
namespace {

using engine::Vec2;
using Vantor::Controller::BotPvp;

TEST(BotAim, SwingsLinearlyFromPointingRightOntoTheTarget) {
  // t is held to 0..1, so -1 gives the start (1, 0) and 1.7 gives the target. At 0.5 the result is
  // the plain mean of (1, 0) and (0, 1), with a length of about 0.71: the aim is not normalized on
  // its way.
  const Vec2 up{0, 1};
  struct Case {
    float t;
    Vec2 aim;
  } cases[] = {{-1, {1, 0}}, {0, {1, 0}}, {0.5f, {0.5f, 0.5f}}, {1, up}, {1.7f, up}};
  for (const Case& c : cases) {
    const Vec2 got = BotPvp::SwingAim(up, c.t);
    EXPECT_FLOAT_EQ(got.x, c.aim.x) << c.t;
    EXPECT_FLOAT_EQ(got.y, c.aim.y) << c.t;
  }
}

class BotSwing : public DuelRoom {};

TEST_F(BotSwing, ReachesTheTargetInHalfAScaledSecondAndReleasesTheFrameAfter) {
  struct Case {
    double frame;
    float scale;
  } cases[] = {{1.0 / 60, 1}, {1.0 / 64, 1}, {1.0 / 30, 1}, {1.0 / 64, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame) + ", scale " + std::to_string(c.scale));
    // The hero is 3 to the right of the bot and 4 above it, a distance of 5, so the look direction
    // is (3/5, 4/5) = (0.6, 0.8).
    auto& hero = Hero({3, kFloorTop + 4.8f, -6.9f});
    auto& bot = Bot("Bot", {0, kFloorTop + 0.8f, -6.9f}, &hero);
    Run(0.3);  // the model is set up and the start pose is over
    bot.isStart = true;
    world.SetTimeScale(c.scale);
    bot.Attack();
    ASSERT_TRUE(bot.isInputDown) << "pressed as a touch would";
    const Vec2 look = bot.playerLook;
    EXPECT_NEAR(look.x, 0.6f, 1e-3f);
    EXPECT_NEAR(look.y, 0.8f, 1e-3f);
    int reached = -1;
    int released = -1;
    for (int i = 1; i <= 200 && released < 0; ++i) {
      world.Frame(c.frame);
      if (reached < 0 && bot.timeSee >= 1) {
        reached = i;
        EXPECT_NEAR(bot.vectorLookAt.x, look.x, 1e-4f);
        EXPECT_NEAR(bot.vectorLookAt.y, look.y, 1e-4f);
        EXPECT_TRUE(bot.isInputDown) << "still pressed on the frame the aim arrives";
      }
      // Tested after the arrival, so a release in the same frame would give released == reached
      // and fail the check below.
      if (!bot.isInputDown) released = i;
    }
    // TIME_SEE counts scaled seconds; a scale of 0.5 doubles the real time.
    const double swing = bot.TIME_SEE / c.scale;  // real seconds
    ASSERT_GT(reached, 0);
    EXPECT_NEAR(reached * c.frame, swing, c.frame + 1e-6);
    EXPECT_EQ(released, reached + 1);
    EXPECT_EQ(bot.timeSee, 1);
    world.SetTimeScale(1);
    // Bot() puts the fighter under a root object of its own, so the root is destroyed to take
    // everything with it.
    world.Destroy(bot.transform().parent()->gameObject());
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
  }
}

}  // namespace
}  // namespace pvptest
