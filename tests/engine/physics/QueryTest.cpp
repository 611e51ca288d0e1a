/*
 * Checks ray casts, overlaps, closest points and the debug view against small scenes whose answers
 * can be worked out from the edges of the shapes. Queries mostly follow straight after building or
 * changing objects, with no step between, so the tests also pin down that such changes count at
 * once. A step is taken where time matters: before a kept hit is read after its collider was
 * destroyed, and to drop recorded rays. RayScene lays out one row of targets that four tests
 * share; the others build their own on PhysicsTest.
 */
#include <set>

#include "PhysicsScene.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsDebugSink.h"

namespace physicstest {
namespace {

// Along +x from the origin: a trigger at 1, a wall at 2 (layer A), a crate with a body at 4
// (layer B, its collider on a child), a far wall at 500.
class RayScene : public PhysicsTest {
 protected:
  // The base goes first, as it resets the layers used here. Sizes are full widths, so the faces
  // that a ray along +x meets lie at 0.75, 1.5, 3.5 and 499.5.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Zone", {1, 0, 0}, {0.5f, 2, 1}, true).tag = "Zone";
    GameObject& wall = Box("Wall", {2, 0, 0}, {1, 2, 1});
    wall.SetLayer(1);
    wall.tag = "Wall";
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({4, 0, 0});
    crate.SetLayer(3);
    Body(crate, true);
    Box("Shell", {4, 0, 0}, {1, 1, 1}, false, &crate.transform()).SetLayer(3);
    Box("Far", {500, 0, 0}, {1, 10, 1});
  }
  // One bit per layer: Mask({3}) is 8, and an empty list gives 0. Layers must be 0 to 31 for the
  // shift to be valid.
  static uint32_t Mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    for (int l : layers) m |= 1u << l;
    return m;
  }
};

TEST_F(RayScene, FirstHitHonoursMasksDistanceAndTriggers) {
  struct Case {
    const char* what;
    Vec3 origin;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* hit;  // object named by the hit's transform, or nullptr
    float distance;
  };
  // Distances run from the origin to the near face: the wall at 2 is 1 wide, so 2 - 0.5 = 1.5.
  // From inside the wall at x = 2 the wall itself is skipped, leaving the crate at 3.5 - 2 = 1.5.
  const Case cases[] = {
      {"trigger first",
       {0, 0, 0},
       kInfiniteDistance,
       kAllLayers,
       QueryTriggers::Collide,
       "Zone",
       0.75f},
      {"triggers ignored",
       {0, 0, 0},
       kInfiniteDistance,
       kAllLayers,
       QueryTriggers::Ignore,
       "Wall",
       1.5f},
      {"wall masked out", {0, 0, 0}, 10, Mask({3}), QueryTriggers::Collide, "Crate", 3.5f},
      {"only far layer",
       {0, 0, 0},
       kInfiniteDistance,
       Mask({0}),
       QueryTriggers::Ignore,
       "Far",
       499.5f},
      {"too short", {0, 0, 0}, 0.7f, kAllLayers, QueryTriggers::Collide, nullptr, 0},
      {"just long enough", {0, 0, 0}, 0.8f, kAllLayers, QueryTriggers::Collide, "Zone", 0.75f},
      {"origin inside the wall",
       {2, 0, 0},
       kInfiniteDistance,
       kAllLayers,
       QueryTriggers::Collide,
       "Crate",
       1.5f},
      {"nothing on the layer",
       {0, 0, 0},
       kInfiniteDistance,
       Mask({4}),
       QueryTriggers::Collide,
       nullptr,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, {1, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.hit != nullptr);
    // The overload without a hit must give the same answer for the same arguments.
    EXPECT_EQ(Physics::Raycast(c.origin, {1, 0, 0}, c.maxDistance, c.mask, c.triggers), got);
    if (!got) continue;
    // The transform is that of the body's object when there is one, hence "Crate" although the
    // collider sits on "Shell".
    EXPECT_EQ(hit.transform()->gameObject().name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  }
}

TEST_F(RayScene, HitNamesColliderBodyAndTags) {
  RaycastHit hit;
  // The direction is neither flat nor of unit length. Its z is dropped and the rest normalized, so
  // the distance is a plain 3.5 - 3 = 0.5 and the hit keeps the z of the origin.
  ASSERT_TRUE(Physics::Raycast({3, 0, -6.9f}, {2, 0, 5}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name, "Shell");
  EXPECT_EQ(hit.rigidbody(), world.Find("Crate")->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &world.Find("Crate")->transform());
  EXPECT_FLOAT_EQ(hit.point.z, -6.9f);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10, kAllLayers, QueryTriggers::Ignore));
  EXPECT_TRUE(hit.transform()->gameObject().CompareTag("Wall"));
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // A hit kept across frames reads as empty once its collider is gone.
  world.Destroy(*world.Find("Wall"));
  Step();
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(RayScene, LayerChangeAppliesToRaysAtOnce) {
  RaycastHit hit;
  // No step follows, so the cast must see the new layer by itself. With triggers ignored and the
  // wall left out, the crate is next in line.
  world.Find("Wall")->SetLayer(2);  // "Ignore Raycast", left out of the default mask
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kInfiniteDistance,
                               Physics::DefaultRaycastLayers(), QueryTriggers::Ignore));
  EXPECT_EQ(hit.transform()->gameObject().name, "Crate");
}

TEST_F(RayScene, RaycastAllListsEachColliderOnceNearestFirst) {
  // Names are taken from the colliders here, so the crate shows up as "Shell".
  std::vector<RaycastHit> hits = Physics::RaycastAll({-1, 0, 0}, {1, 0, 0});
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider()->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall", "Shell", "Far"}));
  // From x = -1 a reach of 3 ends at x = 2. That takes in the wall's face at 1.5 but not the
  // crate's at 3.5, and the zone is ignored as a trigger.
  EXPECT_EQ(
      Physics::RaycastAll({-1, 0, 0}, {1, 0, 0}, 3.0f, kAllLayers, QueryTriggers::Ignore).size(),
      1u);
  EXPECT_TRUE(Physics::RaycastAll({-1, 0, 0}, {0, 0, 1}).empty());  // no direction in the plane
}

TEST_F(PhysicsTest, RayStartingInsideACapsuleSkipsIt) {
  // A capsule is three pieces in Box2D; a ray from inside one must not hit the others.
  GameObject& hero = world.CreateObject("Hero");
  auto* cap = hero.AddComponent<CapsuleCollider>();
  cap->SetDirection(CapsuleAxis::X);
  cap->SetRadius(0.5f);
  // The height includes the round ends, so the capsule spans x = -2 to 2.
  cap->SetHeight(4);
  Box("Wall", {5, 0, 0}, {1, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name, "Wall");
  ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider(), cap);
  EXPECT_NEAR(hit.point.x, -2, 1e-3f);
}

TEST_F(PhysicsTest, OverlapBoxAndSphereFindWhatTheyTouch) {
  Box("Left", {-2, 0, 0}, {1, 1, 1});
  Box("Mid", {0, 0, 0}, {1, 1, 1}).SetLayer(1);
  Box("Right", {2, 0, 0}, {1, 1, 1}, true);
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>()->SetRadius(0.5f);

  // A set, so the checks do not depend on the order in which colliders are returned.
  auto names = [](const std::vector<Collider*>& cs) {
    std::set<std::string> out;
    for (Collider* c : cs) out.insert(c->gameObject().name);
    return out;
  };
  using Names = std::set<std::string>;
  // The second argument holds half sizes. Around x = -1, 0.6 covers -1.6 to -0.4 and touches
  // Left's edge at -1.5 and Mid's at -0.5; 0.4 covers -1.4 to -0.6 and fits in the gap.
  EXPECT_EQ(names(Physics::OverlapBox({-1, 0, 0}, {0.6f, 0.2f, 1})), (Names{"Left", "Mid"}));
  EXPECT_EQ(names(Physics::OverlapBox({-1, 0, 0}, {0.4f, 0.2f, 1})), Names{});
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {3, 0.2f, 1})), (Names{"Left", "Mid", "Right"}));
  // The mask drops Mid on layer 1, and ignoring triggers drops Right.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {3, 0.2f, 1}, Quat::Identity(), ~(1u << 1),
                                      QueryTriggers::Ignore)),
            Names{"Left"});
  // Turned 45 degrees, the box reaches past its unturned corner.
  EXPECT_EQ(names(Physics::OverlapBox({0, 1.25f, 0}, {0.55f, 0.55f, 1}, Quat::Euler(0, 0, 45))),
            (Names{"Mid"}));
  // Unturned, the box's lower edge is at 1.25 - 0.55 = 0.7, above Mid's top at 0.5. Turned, its
  // corner reaches down 0.55 * 1.414 = 0.78, to about 0.47.
  EXPECT_EQ(names(Physics::OverlapBox({0, 1.25f, 0}, {0.55f, 0.55f, 1})), Names{});
  // The ball's lowest point is at y = 2.5. This sphere reaches 2.2 + 0.35 = 2.55 and touches it;
  // the next one stops at 2.45.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2.2f, 0}, 0.35f)), Names{"Ball"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2.0f, 0}, 0.45f)), Names{});
}

TEST_F(PhysicsTest, ClosestPointOnBoxesCirclesAndCapsules) {
  auto* box = Box("Box", {0, 0, 0}, {2, 2, 2}).GetComponent<BoxCollider>();
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({10, 0, 0});
  auto* sphere = ball.AddComponent<SphereCollider>();
  sphere->SetRadius(1);
  struct Case {
    Collider* c;
    Vec3 from, expect;
  };
  // The nearest point is found in the xy plane and the z of the query comes back as it was: {5,
  // 0.5, 3} is clamped to the box face at x = 1 and keeps z = 3.
  const Case cases[] = {
      {box, {5, 0.5f, 3}, {1, 0.5f, 3}},       {box, {-4, -4, 0}, {-1, -1, 0}},
      {box, {0.2f, 0.3f, 1}, {0.2f, 0.3f, 1}},  // inside: the point itself
      {sphere, {13, 0, 0}, {11, 0, 0}},        {sphere, {10, -5, 2}, {10, -1, 2}},
      {sphere, {10.5f, 0, 0}, {10.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    Vec3 p = Physics::ClosestPoint(c.from, *c.c);
    EXPECT_NEAR(p.x, c.expect.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expect.y, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, c.expect.z);
  }
  box->SetEnabled(false);
  // A disabled collider hands back the point it was asked about, not the face at x = 1.
  EXPECT_EQ(box->ClosestPoint({5, 0, 0}).x, 5);
}

TEST_F(PhysicsTest, ConcaveOutlineLeavesItsNotchEmpty) {
  GameObject& ell = world.CreateObject("Ell");
  auto* mesh = ell.AddComponent<MeshCollider>();
  // An L: 3 wide, 3 tall, with the top-right 2x2 cut away.
  mesh->SetPoints({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}});
  RaycastHit hit;
  // Falling 3.5 from y = 5 ends at 1.5, inside the notch and above the lower arm's top at 1. A hit
  // here would mean the outline had been filled in.
  EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 3.5f));
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
  mesh->SetConvex(true);
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);  // on the hull's slanted edge from (3,1) to (1,3)
}

// Keeps what DebugDraw sends so a test can look at it afterwards; colours are dropped.
class Sketch : public PhysicsDebugSink {
 public:
  void Polygon(const std::vector<Vec2>& p, Color) override { polygons.push_back(p); }
  void Circle(Vec2 c, float r, Color) override { circles.push_back({c.x, c.y, r}); }
  void Segment(Vec2 a, Vec2 b, Color) override { segments.push_back({a, b}); }
  void Point(Vec2, Color) override { ++points; }
  std::vector<std::vector<Vec2>> polygons;
  // Centre in x and y, radius in z.
  std::vector<Vec3> circles;
  std::vector<std::pair<Vec2, Vec2>> segments;
  int points = 0;
};

TEST_F(PhysicsTest, DebugViewDrawsCollidersAndRecordedRays) {
  Box("Box", {3, 1, 0}, {2, 1, 1});
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({-2, 0, 0});
  ball.AddComponent<SphereCollider>();
  PhysicsWorld& pw = PhysicsWorld::Of(world);
  // Recording is switched on before the cast that is expected in the drawing.
  pw.SetRecordRays(true);
  Physics::Raycast({0, 1, 0}, {1, 0, 0});
  Sketch s;
  pw.DebugDraw(s);
  ASSERT_EQ(s.polygons.size(), 1u);
  ASSERT_EQ(s.polygons[0].size(), 4u);
  // Corners are compared by their distance from the centre (3, 1), so neither the starting corner
  // nor the winding matters.
  for (Vec2 p : s.polygons[0]) {
    EXPECT_NEAR(std::fabs(p.x - 3), 1, 1e-4f);
    EXPECT_NEAR(std::fabs(p.y - 1), 0.5f, 1e-4f);
  }
  ASSERT_EQ(s.circles.size(), 1u);
  EXPECT_NEAR(s.circles[0].x, -2, 1e-5f);
  EXPECT_NEAR(s.circles[0].z, 0.5f, 1e-5f);
  ASSERT_EQ(s.segments.size(), 1u);
  // The segment ends at the hit on the box's left face, 3 - 1 = 2, though the cast itself had no
  // limit set.
  EXPECT_NEAR(s.segments[0].second.x, 2, 1e-3f);
  Step();  // rays are kept until the frame ends
  Sketch after;
  pw.DebugDraw(after);
  EXPECT_TRUE(after.segments.empty());
}

}  // namespace
}  // namespace physicstest
