// The vision cone: its fan, its mesh, what it sees and the blind cone after a loss.
#include <cmath>

#include "StealthRig.h"
#include "render/Mesh.h"

namespace stealthtest {
namespace {

// 360 rays share 90 degrees, a quarter degree apart, so the last is -45 + 359 * 0.25 = 44.75 and
// no ray is cast at +45 itself.
TEST_F(StealthRig, TheFanSpansMinus45ToPlus44Point75AtFullLengthWhenNothingIsThere) {
  LineOfSight& cone = Cone({0, 0, kZ});
  Frames(1);
  ASSERT_EQ(cone.hits().size(), 360u);
  EXPECT_EQ(cone.RayAngle(0), -45.0f);
  EXPECT_EQ(cone.RayAngle(359), 44.75f);
  const Vec3 o = cone.transform().position();
  // The first, middle and last ray. Ray 180 is at -45 + 180 * 0.25 = 0, straight along the cone's
  // forward axis.
  for (int i : {0, 180, 359}) {
    const engine::RaycastHit& h = cone.hits()[i];
    EXPECT_FALSE(h.hitCollider);
    const Vec3 d = h.point - o;
    EXPECT_NEAR(d.Length(), 15, 1e-4) << i;
    EXPECT_NEAR(d.z, 0, 1e-4) << "the fan lies in the play plane";
    // The forward axis is +x; the angle is measured about the cone's up axis.
    EXPECT_NEAR(std::fabs(std::atan2(d.y, d.x) * 57.29578f), std::fabs(cone.RayAngle(i)), 1e-3)
        << i;
  }
  LineOfSight& back = Cone({0, 0, kZ}, false);
  Frames(1);
  EXPECT_LT(back.hits()[180].point.x, -14.9f) << "turned 180 about x, it looks along -x";
}

TEST_F(StealthRig, TheMeshIsAFanReusedWhileTheRayCountHoldsAndRebuiltOnANewOne) {
  LineOfSight& cone = Cone({0, 0, kZ});
  Wall({5, 0, kZ}, {1, 20, 1});
  Frames(1);
  engine::Mesh& mesh = cone.GetComponent<engine::MeshFilter>()->mesh();
  ASSERT_EQ(mesh.vertices().size(), 361u);
  // 360 rays leave 359 gaps with a triangle in each, 3 * 359 = 1077 indices. The fan stays open:
  // no triangle joins the last ray to the first.
  ASSERT_EQ(mesh.Triangles().size(), 3u * 360 - 3);
  EXPECT_EQ(mesh.Triangles()[0], 0);
  EXPECT_EQ(mesh.Triangles()[1], 1);
  EXPECT_EQ(mesh.Triangles()[2], 2);
  EXPECT_EQ(mesh.Triangles().back(), 360);
  // Vertex 0 is the tip, at the cone's own origin in local space, which shifts the rays by one:
  // ray i ends at vertex i + 1.
  EXPECT_EQ(mesh.vertices()[0], Vec3{});
  // Vertex 181 is ray 180, straight ahead onto the wall's face at x = 4.5: 4.5 along local z.
  EXPECT_NEAR(mesh.vertices()[181].z, 4.5f, 1e-3);
  EXPECT_EQ(mesh.uv()[181].y, mesh.vertices()[181].z) << "uvs are the local x, z";
  // Addresses are kept to show that later frames write into the same buffers. They are not used
  // after the count changes, when the buffers may move.
  const Vec3* storage = mesh.vertices().data();
  const int* tris = mesh.Triangles().data();
  Frames(3);
  EXPECT_EQ(mesh.vertices().data(), storage) << "same count: the same storage";
  EXPECT_EQ(mesh.Triangles().data(), tris);
  // Quality 2 gives two rays per degree: 180 rays, so 181 vertices and 179 triangles.
  cone._quality = 2;
  Frames(1);
  EXPECT_EQ(mesh.vertices().size(), 181u);
  EXPECT_EQ(mesh.Triangles().size(), 3u * 180 - 3);
}

TEST_F(StealthRig, SeeByTagReadsTheStruckObjectAndWallsOnTheMaskHide) {
  struct Case {
    const char* what;
    const char* wallLayer;  // nullptr: no wall
    bool seen;
  } cases[] = {
      {"open view", nullptr, true},
      {"a wall on the mask hides", "Default", false},
      {"a wall on a layer the cone ignores does not", "Water", true},
  };
  // The cases share one world, so each has to clear away its own cone and wall. The hero's body is
  // made once and then only moved.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineOfSight& cone = Cone({0, 0, kZ});
    HeroAt({6, 0, kZ});
    // The wall's near face is at x = 2.75 and it reaches 3 up and down. The 45 degree edge ray
    // meets it at a height of 2.75, so no ray slips round it.
    GameObject* wall = c.wallLayer ? &Wall({3, 0, kZ}, {0.5f, 6, 1}, "Wall", c.wallLayer) : nullptr;
    Frames(2);
    EXPECT_EQ(cone.SeeByTag("Player"), c.seen);
    // The mask includes the layer PlayerMove, yet this is false: the answer comes from the tag of
    // what was struck, not from the mask.
    EXPECT_FALSE(cone.SeeByTag("PlayerMove"));
    // The hero's near face is 5.7 away, beyond the 5 asked for. Rays stopped by the wall end
    // between 2.75 and about 3.9, so the same test fails for them.
    EXPECT_EQ(cone.SeeByFunction([](const engine::RaycastHit& h) { return h.distance > 5; }),
              c.seen);
    // Were the wall of the second case left standing, it would hide the hero in the third.
    cone.gameObject().SetActive(false);
    if (wall) world.Destroy(*wall);
    Frames(1);
  }
}

TEST_F(StealthRig, OffCheckPlayerSeesNothingAndReachesFullLength) {
  LineOfSight& cone = Cone({0, 0, kZ});
  HeroAt({6, 0, kZ});
  // This wall reaches only 0.15 up and down, so the middle rays stop on it while others pass above
  // and below to the hero. Both tags are in the fan before the cone goes blind.
  Wall({3, 0, kZ}, {0.5f, 0.3f, 1});
  Frames(1);
  EXPECT_TRUE(cone.SeeByTag("Player"));
  cone.OffCheckPlayer();
  Frames(1);
  EXPECT_FALSE(cone.SeeByTag("Player"));
  // The wall carries this tag and still stands, so the blind cone ignores everything, not just the
  // hero.
  EXPECT_FALSE(cone.SeeByTag("Untagged"));
  for (const engine::RaycastHit& h : cone.hits())
    ASSERT_NEAR((h.point - cone.transform().position()).Length(), 15, 1e-4);
}

TEST_F(StealthRig, TheMaterialFollowsTheStatus) {
  LineOfSight& cone = Cone({0, 0, kZ});
  // Three separate materials, so that comparing pointers tells which one is shown. No status is
  // set before the first check: a new cone is idle.
  cone._idle = std::make_shared<engine::Material>();
  cone._suspicious = std::make_shared<engine::Material>();
  cone._alerted = std::make_shared<engine::Material>();
  auto* r = cone.GetComponent<engine::MeshRenderer>();
  Frames(1);
  EXPECT_EQ(r->sharedMaterial(), cone._idle.get());
  cone.SetStatus(LineOfSight::Status::Alerted);
  Frames(1);
  EXPECT_EQ(r->sharedMaterial(), cone._alerted.get());
  cone.SetStatus(LineOfSight::Status::Suspicious);
  Frames(1);
  EXPECT_EQ(cone.GetStatus(), LineOfSight::Status::Suspicious);
  EXPECT_EQ(r->sharedMaterial(), cone._suspicious.get());
}

}  // namespace
}  // namespace stealthtest

#include "modes/stealth/DemoEnemy.h"

namespace stealthtest {
namespace {

TEST_F(StealthRig, TheDemoSlidesBetweenTenEitherSideAndAlertsWhileItSeesAPlayer) {
  GameObject& demo = world.CreateObject("Demo");
  demo.transform().SetPosition({0, 0, kZ});
  demo.transform().SetLocalEulerAngles({0, 90, 0});
  demo.AddComponent<Vantor::Stealth::DemoEnemy>();
  LineOfSight& cone = BareCone(demo.transform(), {180, 0, -90});  // looking along -x
  // A plain wall with the hero's tag is enough to raise the alert. Its near face is at x = -13.7,
  // so the cone, 15 long, reaches it from any x below 1.3.
  Wall({-14, 0, kZ}, {0.6f, 2, 1}, "Player", "Default");
  // One fixed step for each frame of 1/60 s, so that distances below follow from the frame count.
  world.timeSettings().fixedDeltaTime = 1.0f / 60;
  Frames(60);  // 1 s at -5: x = -5, the "Player" 9 away, within the cone's 15
  EXPECT_NEAR(demo.transform().position().x, -5, 0.1f);
  EXPECT_EQ(cone.GetStatus(), LineOfSight::Status::Alerted);
  Frames(60);  // past -10: turned back
  // At 5 units a second a step is about 0.083, so the limit of -10.2 leaves room for a step past
  // -10 before the turn.
  EXPECT_GT(demo.transform().position().x, -10.2f);
  // 4 s more at 5 units a second carry it from about -10 to about +10, some 23.7 from the wall's
  // face and well out of the cone's reach.
  Frames(240);
  EXPECT_GT(demo.transform().position().x, 0);
  EXPECT_EQ(cone.GetStatus(), LineOfSight::Status::Idle) << "the Player is out of reach";
}

}  // namespace
}  // namespace stealthtest
