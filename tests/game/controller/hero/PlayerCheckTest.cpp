/*
 * Checks how the hero's landing probe classifies an aimed point and where it comes to rest. Each
 * test builds surfaces with the room helpers, calls OnCheckLimit, then reads both the returned
 * state and the probe's own transform, because the call answers and moves the probe at once.
 */
#include <gtest/gtest.h>

#include "HeroRoom.h"
#include "controller/hero/PlayerCheck.h"

namespace herotest {
namespace {

using Vantor::Controller::IDLE_STATE;

using PlayerCheckTest = HeroRoom;

TEST_F(PlayerCheckTest, SpotOnEachSurfaceKeepsItsOffsetFromTheLine) {
  struct Case {
    const char* what;
    Vec3 aimed;
    IDLE_STATE state;
    Vec3 spot;
  };
  Floor(2, -20, 10);
  Ceiling(5, 20, 10);
  RightWall(4, 40, 10);
  // The stand-off differs by surface: 0.8 above a floor (2 to 2.8), 1.2 below a ceiling (5 to
  // 3.8), 0.47 short of a right wall (4 to 3.53). With nothing near, the aimed point is kept and
  // the answer is GROUND.
  const Case cases[] = {
      {"floor", {-20, 2, -6.9f}, IDLE_STATE::GROUND, {-20, 2.8f, -6.9f}},
      {"ceiling", {20, 5, -6.9f}, IDLE_STATE::CELING, {20, 3.8f, -6.9f}},
      {"right wall", {4, 40, -6.9f}, IDLE_STATE::WALL, {3.53f, 40, -6.9f}},
      {"nothing near", {60, 60, -6.9f}, IDLE_STATE::GROUND, {60, 60, -6.9f}},
  };
  Vantor::PlayerCheck& probe = Probe();
  for (const Case& c : cases) {
    EXPECT_EQ(probe.OnCheckLimit(c.aimed, false), c.state) << c.what;
    Vec3 p = probe.transform().position();
    EXPECT_NEAR(p.x, c.spot.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.spot.y, 1e-4f) << c.what;
    EXPECT_NEAR(p.z, c.spot.z, 1e-4f) << c.what;
  }
}

TEST_F(PlayerCheckTest, CornerOfFloorAndRightWallGivesWallWithBothLines) {
  Floor(2);
  RightWall(4, 10, 20);
  Vantor::PlayerCheck& probe = Probe();
  // Both offsets apply together, x = 4 - 0.47 and y = 2 + 0.8, though the returned state names
  // just the wall.
  EXPECT_EQ(probe.OnCheckLimit({3.8f, 2.1f, -6.9f}, false), IDLE_STATE::WALL);
  Vec3 p = probe.transform().position();
  EXPECT_NEAR(p.x, 3.53f, 1e-4f);
  EXPECT_NEAR(p.y, 2.8f, 1e-4f);
}

TEST_F(PlayerCheckTest, WallOfTheWrongSideIsNotAttached) {
  // A WALL_LEFT marker on a surface met by the rightward ray is not a right wall.
  Surface("Wall", "Wall", Vantor::ENV_TYPE::WALL_LEFT, {4.5f, 10, -6.9f}, {1, 20, 1},
          {4, 10, -6.9f});
  Vantor::PlayerCheck& probe = Probe();
  EXPECT_EQ(probe.OnCheckLimit({3.8f, 10, -6.9f}, false), IDLE_STATE::GROUND);
  EXPECT_NEAR(probe.transform().position().x, 3.8f, 1e-4f);
}

TEST_F(PlayerCheckTest, SpotOnAMoverKeepsItsDepthAndNamesTheSurface) {
  engine::GameObject& platform = world.CreateObject("Platform");
  platform.tag = "Mover";
  // The tag sits on the parent, yet mover must name this child.
  engine::GameObject& top = Surface("Top", "Ground", Vantor::ENV_TYPE::GROUND, {0, 1.5f, -3},
                                    {6, 1, 1}, {0, 2, -3}, &platform.transform());
  Vantor::PlayerCheck& probe = Probe();
  EXPECT_EQ(probe.OnCheckLimit({0, 2, -3}, false), IDLE_STATE::GROUND);
  EXPECT_TRUE(probe.isMover);
  EXPECT_EQ(probe.mover.Get(), &top.transform());
  EXPECT_NEAR(probe.transform().position().z, -3, 1e-4f);

  // A plain floor must clear the mover fields and pull the same aimed depth of -3 to -6.9.
  Floor(2, 30, 6);
  EXPECT_EQ(probe.OnCheckLimit({30, 2, -3}, false), IDLE_STATE::GROUND);
  EXPECT_FALSE(probe.isMover);
  EXPECT_FALSE(probe.mover);
  EXPECT_NEAR(probe.transform().position().z, -6.9f, 1e-4f);
}

}  // namespace
}  // namespace herotest
