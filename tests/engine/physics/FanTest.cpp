// Fans of rays from one origin land exactly where single ray casts land, ray by ray, over a
// cluttered scene that moves.
#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "core/Random.h"
#include "math/Quat.h"
#include "physics/MeshCollider.h"

namespace physicstest {
namespace {

class FanScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Two boxes sharing an edge, and one inside the other's corner: rays that tie.
    Box("PairL", {6, -1, 0}, {1, 1, 1});
    Box("PairR", {7, -1, 0}, {1, 1, 1});
    Box("Trigger", {3, 2, 0}, {1, 3, 1}, true);
    Box("Masked", {4, -3, 0}, {1, 1, 1}).SetLayer(3);
    GameObject& turned = Box("Turned", {-5, 3, 0}, {2, 0.5f, 1});
    turned.transform().SetEulerAngles({0, 0, 33});
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({-3, -4, 0});
    ball.AddComponent<SphereCollider>()->SetRadius(0.7f);
    GameObject& pill = world.CreateObject("Pill");
    pill.transform().SetPosition({0, 6, 0});
    pill.transform().SetEulerAngles({0, 0, 70});
    pill.AddComponent<CapsuleCollider>()->SetHeight(3);
    // A concave outline: several pieces of one collider.
    GameObject& ell = world.CreateObject("Ell");
    ell.transform().SetPosition({-7, -6, 0});
    auto* mesh = ell.AddComponent<MeshCollider>();
    mesh->SetPoints({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}});
    // Things on the move: a falling crate and a sliding kinematic bar.
    GameObject& crate = Box("Crate", {1, 9, 0}, {1, 1, 1});
    Body(crate);
    GameObject& bar = Box("Bar", {-9, 0, 0}, {0.5f, 4, 1});
    Body(bar, true, false).SetVelocity({3, 0, 0});
    // Scattered clutter.
    Random::Seed(7);
    auto& rng = Random::Range;
    for (int i = 0; i < 40; ++i) {
      const Vec3 at{rng(-12.0f, 12.0f), rng(-12.0f, 12.0f), 0};
      GameObject& o = i % 3 == 0 ? world.CreateObject("Dot" + std::to_string(i))
                                 : Box("Clutter" + std::to_string(i), at,
                                       {rng(0.2f, 1.5f), rng(0.2f, 1.5f), 1},
                                       i % 7 == 0);
      if (i % 3 == 0) {
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>()->SetRadius(rng(0.1f, 0.8f));
      } else {
        o.transform().SetEulerAngles({0, 0, rng(0.0f, 360.0f)});
      }
      if (i % 5 == 0) o.SetLayer(4);
    }
    Step();
  }

  // Casts the fan at `origin` both ways and fails on the first ray that differs.
  void ExpectFanMatches(Vec3 origin, float startDeg, float range, uint32_t mask,
                        QueryTriggers triggers, const std::string& what) {
    constexpr int kRays = 360;
    std::vector<Vec3> dirs(kRays);
    for (int i = 0; i < kRays; ++i)
      dirs[i] = Quat::AngleAxis(startDeg + i * 0.25f, {0, 0, 1}) * Vec3{1, 0, 0};
    std::vector<RaycastHit> fan(kRays);
    const size_t count =
        Physics::RaycastFan(origin, dirs.data(), dirs.size(), range, mask, triggers, fan.data());
    size_t struck = 0;
    for (int i = 0; i < kRays; ++i) {
      RaycastHit one;
      const bool hit = Physics::Raycast(origin, dirs[i], one, range, mask, triggers);
      struck += hit;
      SCOPED_TRACE(what + ", ray " + std::to_string(i));
      ASSERT_EQ(hit, static_cast<bool>(fan[i].hitCollider));
      if (!hit) continue;
      ASSERT_EQ(one.hitCollider, fan[i].hitCollider);
      ASSERT_EQ(one.hitTransform, fan[i].hitTransform);
      ASSERT_EQ(one.point, fan[i].point);
      ASSERT_EQ(one.normal, fan[i].normal);
      ASSERT_EQ(one.distance, fan[i].distance);
    }
    EXPECT_EQ(struck, count) << what;
  }
};

TEST_F(FanScene, EveryRayMatchesASingleCastWhileThingsMove) {
  const Vec3 origins[] = {{0, 0, -6.9f},  {6.5f, -3, 0}, {7, 1, 0},  // below the shared edge
                          {3, 2, 0},                                 // inside the trigger
                          {-6.5f, -5.5f, 0},                         // inside the concave piece
                          {-5, 3, 0},                                // inside the turned box
                          {-12, 12, 0}};
  const uint32_t everything = kAllLayers, noB = ~(1u << 3), onlyC = 1u << 4;
  for (int frame = 0; frame < 30; ++frame) {
    for (const Vec3& o : origins)
      for (float start : {-45.0f, 45.0f, 135.0f, 225.0f}) {
        const std::string what = "frame " + std::to_string(frame) + " from (" +
                                 std::to_string(o.x) + ", " + std::to_string(o.y) + ") at " +
                                 std::to_string(start);
        ExpectFanMatches(o, start, 15, everything, QueryTriggers::Collide, what);
        ExpectFanMatches(o, start, 15, noB, QueryTriggers::Collide, what + " without B");
        ExpectFanMatches(o, start, 9, onlyC, QueryTriggers::Ignore, what + " only C, no triggers");
        if (HasFatalFailure()) return;
      }
    Step();
  }
}

TEST_F(FanScene, AnEmptyMaskOrNoDirectionStrikesNothing) {
  std::vector<Vec3> dirs = {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
  std::vector<RaycastHit> fan(dirs.size());
  EXPECT_EQ(0u, Physics::RaycastFan({0, 0, 0}, dirs.data(), dirs.size(), 15, 0,
                                    QueryTriggers::Collide, fan.data()));
  for (const RaycastHit& h : fan) EXPECT_FALSE(h.hitCollider);
  // Straight into the screen there is no ray to cast.
  Physics::RaycastFan({0, 0, 0}, dirs.data(), dirs.size(), 15, kAllLayers,
                      QueryTriggers::Collide, fan.data());
  EXPECT_FALSE(fan[1].hitCollider);
  EXPECT_FALSE(fan[2].hitCollider);
}

}  // namespace
}  // namespace physicstest
