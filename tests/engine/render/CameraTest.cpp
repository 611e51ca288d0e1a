/*
 * Checks camera projection, frustum planes, choice of the main camera and pixel size with numbers
 * that can be worked out by hand. The fixture supplies the world, a target of 160 by 240 pixels
 * and AddCamera, which takes a position and a field of view. Screen points carry pixels in x and
 * y, measured from the bottom left, and the depth in front of the camera in z.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Vec3;

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldPointsLandOnKnownPixels) {
  // fov 90 → tan(45°) = 1: at depth d one unit covers (height / 2) / d pixels.
  engine::Camera& cam = AddCamera({0, 0, -10}, 90);
  // The centre is (80, 120). At depth 10 a unit covers 120 / 10 = 12 pixels, so x = 1 lands on 92.
  // At depth 20 it covers 6, so (2, -3) lands on (92, 102).
  struct Case {
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{0, 0, 0}, {80, 120, 10}},    {{1, 0, 0}, {92, 120, 10}},
      {{0, 5, 0}, {80, 180, 10}},     // up is up: origin bottom-left
      {{2, -3, 10}, {92, 102, 20}},   // farther, smaller
      {{-10, -10, 0}, {-40, 0, 10}},  // off screen still projects
  };
  for (const Case& c : cases) {
    Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.z, c.screen.z, 1e-4);
    // Depth is kept in z, which is what makes the way back to the world point possible.
    Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(Vec3::Distance(back, c.world), 0, 1e-3);
  }
  Vec3 vp = cam.WorldToViewportPoint({1, 0, 0});
  EXPECT_NEAR(vp.x, 92.0 / 160, 1e-4);
  EXPECT_NEAR(vp.y, 0.5, 1e-4);
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsOwnForward) {
  engine::Camera& cam = AddCamera({0, 0, 0}, 90);
  cam.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  // Taken from the camera's own forward, so the test does not depend on which way a positive turn
  // goes.
  Vec3 ahead = cam.transform().forward() * 10;
  Vec3 s = cam.WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 80, 1e-3);
  EXPECT_NEAR(s.y, 120, 1e-3);
  EXPECT_NEAR(s.z, 10, 1e-4);
  // The camera's right shows on the right of the picture.
  Vec3 right = cam.WorldToScreenPoint(ahead + cam.transform().right());
  EXPECT_GT(right.x, 80);
  // A point behind the camera is told by its negative depth.
  EXPECT_LT(cam.WorldToScreenPoint(-ahead).z, 0);
}

TEST_F(CameraTest, FrustumPlanesBoundTheVisibleVolume) {
  engine::Camera& cam = AddCamera({0, 0, -10}, 90);
  cam.nearClipPlane = 1;
  cam.farClipPlane = 50;
  auto planes = cam.CalculateFrustumPlanes();
  // The planes face inwards: a point is inside if its distance to none of them is negative.
  auto inside = [&](Vec3 p) {
    for (auto& pl : planes)
      if (pl.GetDistanceToPoint(p) < 0) return false;
    return true;
  };
  EXPECT_TRUE(inside({0, 0, 0}));
  // At depth 10 the picture reaches y = ±10 and x = ±10 · 160/240.
  EXPECT_TRUE(inside({0, 9.9f, 0}));
  EXPECT_FALSE(inside({0, 10.1f, 0}));
  // The half width at depth 10 is 10 · 160/240, about 6.67, so 6.6 is inside and 6.8 outside.
  EXPECT_TRUE(inside({6.6f, 0, 0}));
  EXPECT_FALSE(inside({6.8f, 0, 0}));
  // The camera stands at z = -10, so the near plane lies at -9 and the far plane at 40.
  EXPECT_FALSE(inside({0, 0, -9.5f}));  // nearer than the near plane
  EXPECT_FALSE(inside({0, 0, 41}));     // beyond the far plane
  // Order: left, right, bottom, top, near, far.
  EXPECT_LT(planes[0].GetDistanceToPoint({-7, 0, 0}), 0);
  EXPECT_LT(planes[1].GetDistanceToPoint({7, 0, 0}), 0);
  EXPECT_LT(planes[2].GetDistanceToPoint({0, -11, 0}), 0);
  EXPECT_LT(planes[3].GetDistanceToPoint({0, 11, 0}), 0);

  // A box passes if part of it reaches in: centred at 10.5 it lies across the top edge, while at
  // 12.5 it is wholly above.
  EXPECT_TRUE(engine::TestPlanesAABB(planes, {{0, 10.5f, 0}, {1, 1, 1}}));
  EXPECT_FALSE(engine::TestPlanesAABB(planes, {{0, 12.5f, 0}, {1, 1, 1}}));
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveFlaggedOrTagged) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto& plain = world.CreateObject("Plain").AddComponent<engine::Camera>()->gameObject();
  // A camera that is neither flagged nor tagged does not count as main.
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto& tagged = world.CreateObject("Tagged");
  tagged.tag = "MainCamera";
  auto* tc = tagged.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), tc);
  tagged.SetActive(false);
  // The tagged camera is inactive now, and the plain one is still not accepted in its place.
  EXPECT_EQ(engine::Camera::main(), nullptr);
  plain.GetComponent<engine::Camera>()->isMain = true;
  EXPECT_EQ(engine::Camera::main(), plain.GetComponent<engine::Camera>());
  world.Destroy(plain);
  tagged.SetActive(true);
  // A frame runs before main() is asked again, so the test does not settle what it returns right
  // after Destroy.
  world.Frame(1.0 / 60);
  EXPECT_EQ(engine::Camera::main(), tc);
}

TEST_F(CameraTest, PixelSizeFollowsTheTarget) {
  engine::Camera& cam = AddCamera();
  EXPECT_EQ(cam.pixelWidth(), kW);
  EXPECT_EQ(cam.pixelHeight(), kH);
  cam.targetTexture = std::make_shared<engine::RenderTexture>(64, 32);
  EXPECT_EQ(cam.pixelWidth(), 64);
  // The aspect follows the texture too: 64 / 32 = 2.
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

}  // namespace
}  // namespace rendertest
