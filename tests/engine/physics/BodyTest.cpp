#include <cstring>

#include "PhysicsScene.h"
#include "physics/HingeJoint.h"
#include "physics/MeshCollider.h"
#include "scene/Templates.h"
#include "support/TempDir.h"

namespace physicstest {
namespace {

// Where a downward ray at x first meets anything, or NaN.
float TopAt(float x, QueryTriggers triggers = QueryTriggers::Collide) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 50, 0}, {0, -1, 0}, hit, kInfiniteDistance, kAllLayers, triggers))
    return std::nanf("");
  return hit.point.y;
}

TEST_F(PhysicsTest, ShapesFollowTurnsAndMirrorsIntoThePlane) {
  // The hero's set-up: turned by -90 degrees about y, so local z runs along world -x, and
  // a negative z scale mirrors that to +x.
  for (float zScale : {1.0f, -1.0f}) {
    SCOPED_TRACE(zScale);
    GameObject& hero = world.CreateObject("Hero");
    hero.transform().SetEulerAngles({0, -90, 0});
    hero.transform().SetLocalScale({1, 1, zScale});
    auto* body = hero.AddComponent<CapsuleCollider>();
    body->SetDirection(CapsuleAxis::Z);
    body->SetRadius(0.25f);
    body->SetHeight(2);
    auto* sight = hero.AddComponent<BoxCollider>();
    sight->SetIsTrigger(true);
    sight->SetCenter({0, 3, 2});
    sight->SetSize({0.5f, 0.5f, 4});  // its "z size" is its extent along x
    // Capsule along x: 2 long, 0.5 thick.
    EXPECT_NEAR(TopAt(0.7f, QueryTriggers::Ignore), 0.25f, 1e-3f);
    EXPECT_NEAR(TopAt(-0.9f, QueryTriggers::Ignore), std::sqrt(0.25f * 0.25f - 0.15f * 0.15f),
                1e-3f);
    EXPECT_TRUE(std::isnan(TopAt(1.05f, QueryTriggers::Ignore)));
    // Sight box: x in [0, 4] once mirrored, [-4, 0] otherwise.
    float side = zScale > 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(TopAt(side * 3.9f), 3.25f, 1e-3f);
    EXPECT_TRUE(std::isnan(TopAt(-side * 3.0f)));
    world.Destroy(hero);
    Step();
  }
}

// Is `point` inside `c` as the physics world has it?
bool Holds(const Collider& c, Vec3 point) {
  for (Collider* hit : Physics::OverlapSphere(point, 0.02f))
    if (hit == &c) return true;
  return false;
}

TEST_F(PhysicsTest, TurnsUnderAMirrorMoveShapesTheWayTheyAreDrawn) {
  // A sword enemy's set-up: a root turned 90 degrees about y (facing by its z scale), an arm
  // body that the animator turns about its local x, and a blade trigger out along the arm.
  for (float zScale : {1.0f, -1.0f}) {
    SCOPED_TRACE(zScale);
    GameObject& root = world.CreateObject("Root");
    root.transform().SetEulerAngles({0, 90, 0});
    root.transform().SetLocalScale({1, 1, zScale});
    GameObject& arm = world.CreateObject("Arm", &root.transform());
    arm.transform().SetLocalPosition({0, 1, 0});
    Body(arm, true);
    GameObject& blade = Box("Blade", {}, {0.1f, 0.1f, 1}, true, &arm.transform());
    blade.transform().SetLocalPosition({0, 0, 1});
    GameObject& target = Box("Target", {}, {0.3f, 0.3f, 0.3f});
    Body(target, false, false);
    Record(target);
    const Vec3 farAway{0, -20, 0};
    target.transform().SetPosition(farAway);
    Step();

    for (float degrees : {-60.0f, -135.0f, 150.0f}) {
      SCOPED_TRACE(degrees);
      log.clear();
      arm.transform().SetLocalEulerAngles({degrees, 0, 0});
      Physics::SyncTransforms();
      const Vec3 drawn = blade.transform().position();
      EXPECT_TRUE(Holds(*blade.GetComponent<BoxCollider>(), drawn));
      target.transform().SetPosition(drawn);
      Step();
      EXPECT_EQ(Count("Target:TriggerBegin:Blade"), 1u);
      target.transform().SetPosition(farAway);
      Step();
    }
    world.Destroy(root);
    world.Destroy(target);
    Step();
  }
}

TEST_F(PhysicsTest, SpinningBodyUnderAMirrorIsDrawnWhereItLies) {
  // A ragdoll limb of a character facing left: its pose is written back through a mirror.
  for (float xScale : {1.0f, -1.0f}) {
    SCOPED_TRACE(xScale);
    GameObject& root = world.CreateObject("Root");
    root.transform().SetLocalScale({xScale, 1, 1});
    GameObject& limb = Box("Limb", {}, {2, 0.2f, 0.2f}, false, &root.transform());
    limb.GetComponent<BoxCollider>()->SetCenter({1, 0, 0});  // lopsided, so a mirror shows
    Rigidbody& rb = Body(limb, false, false);
    rb.SetAngularDrag(0);
    Step();
    const Vec3 tipLocal{1.9f, 0, 0};
    const Vec3 before = limb.transform().TransformPoint(tipLocal);
    rb.SetAngularVelocity({0, 0, 3.14159265f / 0.2f});  // a quarter turn in 0.1 s
    Step(5);
    const Vec3 tip = limb.transform().TransformPoint(tipLocal);
    EXPECT_GT((tip - before).Length(), 1.0f);
    EXPECT_TRUE(Holds(*limb.GetComponent<BoxCollider>(), tip));
    world.Destroy(root);
    Step();
  }
}

TEST_F(PhysicsTest, CapsuleAlongWorldZIsACircle) {
  GameObject& o = world.CreateObject("Post");
  auto* cap = o.AddComponent<CapsuleCollider>();
  cap->SetDirection(CapsuleAxis::Z);
  cap->SetRadius(0.5f);
  cap->SetHeight(3);
  EXPECT_NEAR(TopAt(0), 0.5f, 1e-3f);
  EXPECT_TRUE(std::isnan(TopAt(0.55f)));
  // Turned to lie along y, and changed at run time.
  cap->SetDirection(CapsuleAxis::Y);
  EXPECT_NEAR(TopAt(0), 1.5f, 1e-3f);
  o.transform().SetLocalScale({2, 1, 2});  // the cross-section scale widens the radius
  Physics::SyncTransforms();
  EXPECT_NEAR(TopAt(0.9f), 1.5f - 1 + std::sqrt(1 - 0.81f), 1e-2f);
}

TEST_F(PhysicsTest, StepLengthSetUnderATimeScale) {
  // The game shortens the step with the time scale; a second of real time at half speed
  // then gives 50 steps of 0.01 s and half a second of fall.
  world.SetTimeScale(0.5f);
  world.timeSettings().fixedDeltaTime = 0.02f * 0.5f;
  GameObject& ball = world.CreateObject("Ball");
  ball.AddComponent<SphereCollider>();
  Rigidbody& rb = Body(ball);
  uint64_t before = PhysicsWorld::Of(world).stepCount();
  for (int i = 0; i < 50; ++i) world.Frame(0.02);
  EXPECT_EQ(PhysicsWorld::Of(world).stepCount() - before, 50u);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, -0.5f * 9.81f * 0.25f, 0.03f);
}

TEST_F(PhysicsTest, ForceModesAndTheirDuration) {
  struct Case {
    ForceMode mode;
    float afterOne, afterTwo;  // x velocity after one and two steps
  };
  const Case cases[] = {
      {ForceMode::Force, 10 / 2.0f * 0.02f, 10 / 2.0f * 0.02f},  // one step only
      {ForceMode::Acceleration, 10 * 0.02f, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
      {ForceMode::VelocityChange, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& o = Box("Crate", {0, 0, 0}, {1, 1, 1});
    Rigidbody& rb = Body(o, false, false);
    rb.SetMass(2);
    rb.SetDrag(0);
    rb.AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.afterOne, 1e-4f);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.afterTwo, 1e-4f);
    world.Destroy(o);
    Step();
  }
}

TEST_F(PhysicsTest, GravityKinematicAndFrozenAxes) {
  GameObject& a = Box("Floating", {0, 0, 0}, {1, 1, 1});
  Rigidbody& floating = Body(a, false, false);
  GameObject& b = Box("Kinematic", {3, 0, 0}, {1, 1, 1});
  Rigidbody& kinematic = Body(b, true);
  GameObject& c = Box("Rail", {6, 0, 0}, {1, 1, 1});
  Rigidbody& rail = Body(c);
  rail.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  rail.SetVelocity({5, 0, 0});
  kinematic.SetVelocity({5, 5, 0});
  Step(10);
  EXPECT_FLOAT_EQ(a.transform().position().y, 0);
  EXPECT_EQ(b.transform().position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(kinematic.velocity(), Vec3{});
  EXPECT_NEAR(c.transform().position().x, 6, 1e-5f);
  EXPECT_LT(c.transform().position().y, -0.1f);

  // Switched at run time: the floating one falls, the kinematic one falls once dynamic.
  floating.SetUseGravity(true);
  kinematic.SetIsKinematic(false);
  Step(10);
  EXPECT_LT(a.transform().position().y, -0.1f);
  EXPECT_LT(b.transform().position().y, -0.1f);
  // And kinematic again: it stops where it is.
  kinematic.SetIsKinematic(true);
  float y = b.transform().position().y;
  Step(5);
  EXPECT_FLOAT_EQ(b.transform().position().y, y);
}

TEST_F(PhysicsTest, DynamicBodyTurnsItsTransformAboutZOnly) {
  // A body turned out of the plane keeps that turn while it spins in the plane.
  GameObject& o = Box("Spinner", {0, 0, 0}, {1, 1, 1});
  o.transform().SetEulerAngles({0, -90, 0});
  Rigidbody& rb = Body(o, false, false);
  rb.SetAngularDrag(0);
  rb.SetAngularVelocity({0, 0, 3.14159265f / 2});  // a quarter turn per second
  Step(50);
  Vec3 fwd = o.transform().forward();
  Vec3 up = o.transform().up();
  EXPECT_NEAR(fwd.x, 0, 1e-3f);
  EXPECT_NEAR(fwd.y, -1, 1e-3f);  // -x turned counter-clockwise by 90 degrees
  EXPECT_NEAR(up.x, -1, 1e-3f);
}

TEST_F(PhysicsTest, ParentMovingCarriesBodiesAndScenery) {
  GameObject& platform = world.CreateObject("Platform");
  GameObject& rider = Box("Rider", {0, 0, 0}, {1, 1, 1}, false, &platform.transform());
  Body(rider, true);
  Box("Ledge", {0, 3, 0}, {1, 1, 1}, false, &platform.transform());
  for (int i = 1; i <= 10; ++i) {
    platform.transform().SetPosition({0.5f * i, 0, 0});
    Step();
  }
  EXPECT_NEAR(rider.GetComponent<Rigidbody>()->position().x, 5, 1e-4f);
  EXPECT_NEAR(TopAt(5.4f), 3.5f, 1e-3f);
  EXPECT_TRUE(std::isnan(TopAt(-0.4f)));
}

TEST_F(PhysicsTest, DynamicChildBodyUnderADynamicParentWritesItsOwnPose) {
  GameObject& parent = Box("Parent", {0, 0, 0}, {1, 1, 1});
  Body(parent, false, false).SetVelocity({1, 0, 0});
  GameObject& child = Box("Child", {0, 3, 0}, {1, 1, 1}, false, &parent.transform());
  Body(child, false, false).SetVelocity({0, 1, 0});
  Step(50);
  EXPECT_NEAR(parent.transform().position().x, 1, 1e-3f);
  EXPECT_NEAR(child.transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(child.transform().position().y, 4, 1e-3f);
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesItsCollidersAtOnce) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& shield = Box("Shield", {0, 2, 0}, {1, 1, 1});
  auto* box = shield.GetComponent<BoxCollider>();
  Recorder& r = Record(shield);
  Step(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(shield.transform().position().y, 2);

  Rigidbody* rb = shield.AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  rb->AddForce({0, 100, 0});
  Step();
  EXPECT_GT(rb->velocity().y, 0.5f);
  Step(100);
  EXPECT_NEAR(shield.transform().position().y, 0.5f, 0.03f);
  EXPECT_FALSE(r.collisions.empty());

  // Taking the body away leaves the collider as scenery where it is.
  world.Destroy(*rb);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_NEAR(TopAt(0), 1.0f, 0.03f);
}

TEST_F(PhysicsTest, JointedPartsFallTogetherOnceDynamic) {
  // A doll from content: an arm hinged to a torso. The arm has no gravity of its own, so only
  // the hinge can pull it down.
  const nlohmann::json doll = nlohmann::json::parse(R"({
    "name": "Doll",
    "children": [{
      "name": "Torso",
      "components": [
        {"$type": "Rigidbody", "isKinematic": true, "constraints": ["FreezePositionZ"]},
        {"$type": "BoxCollider", "size": [0.5, 1, 0.5]}
      ],
      "children": [{
        "name": "Arm", "position": [0.75, 0.25, 0],
        "components": [
          {"$type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 0.5},
          {"$type": "BoxCollider", "size": [1, 0.2, 0.2]},
          {"$type": "HingeJoint", "connectedBody": {"ref": "Torso"}, "anchor": [-0.5, 0, 0],
           "useLimits": true, "lowerAngle": -20, "upperAngle": 20}
        ]
      }]
    }]
  })");
  GameObject& source = BuildTemplate(world, doll, "Doll.json");
  GameObject& copy = world.Instantiate(source);
  Transform& torso = *copy.transform().Find("Torso");
  Transform& arm = *copy.transform().Find("Torso/Arm");
  auto* hinge = arm.gameObject().GetComponent<HingeJoint>();
  ASSERT_EQ(hinge->connectedBody(), torso.gameObject().GetComponent<Rigidbody>());
  Step(10);
  EXPECT_TRUE(hinge->IsConnected());
  EXPECT_FLOAT_EQ(arm.position().y, 0.25f);

  torso.gameObject().GetComponent<Rigidbody>()->SetIsKinematic(false);
  arm.gameObject().GetComponent<Rigidbody>()->SetIsKinematic(false);
  Step(30);
  // The torso drags the arm down (it would float at 0.25 on its own) and swings on it.
  EXPECT_LT(torso.position().y, -1.0f);
  EXPECT_LT(arm.position().y, -0.3f);
  // The hinge points of both parts still meet, and the arm stayed within its limits.
  Vec3 onTorso = torso.TransformPoint({0.25f, 0.25f, 0});
  Vec3 onArm = arm.TransformPoint({-0.5f, 0, 0});
  EXPECT_LT(Vec3::Distance(onTorso, onArm), 0.05f);
  EXPECT_LT(Quat::Angle(torso.rotation(), arm.rotation()), 21.0f);
}

TEST_F(PhysicsTest, ComponentsLoadFromContentAndReportBadFields) {
  const nlohmann::json good = nlohmann::json::parse(R"({
    "name": "Hero", "components": [
      {"$type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": "Z",
       "isTrigger": true, "center": [0, 1, 0], "friction": 0.1, "bounce": 0.5},
      {"$type": "SphereCollider", "radius": 2},
      {"$type": "MeshCollider", "points": [[0, 0], [1, 0], [0, 1]], "convex": true},
      {"$type": "Rigidbody", "mass": 3, "drag": 0.5, "constraints": 64}
    ]})");
  GameObject& hero = BuildTemplate(world, good, "Hero.json");
  auto* cap = hero.GetComponent<CapsuleCollider>();
  EXPECT_EQ(cap->direction(), CapsuleAxis::Z);
  EXPECT_FLOAT_EQ(cap->height(), 1.5f);
  EXPECT_TRUE(cap->isTrigger());
  EXPECT_EQ(cap->center(), (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(cap->bounce(), 0.5f);
  EXPECT_EQ(hero.GetComponent<MeshCollider>()->points().size(), 3u);
  EXPECT_TRUE(hero.GetComponent<Rigidbody>()->freezeRotation());
  EXPECT_FLOAT_EQ(hero.GetComponent<Rigidbody>()->mass(), 3);

  const char* bad[] = {
      R"({"components": [{"$type": "Rigidbody", "constraints": ["FreezeSideways"]}]})",
      R"({"components": [{"$type": "CapsuleCollider", "direction": "W"}]})",
      R"({"components": [{"$type": "BoxCollider", "size": "big"}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      BuildTemplate(world, nlohmann::json::parse(text), "Bad.json");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Bad.json");
      EXPECT_NE(e.pointer().find("/components/0/"), std::string::npos) << e.pointer();
    }
  }
}

TEST_F(PhysicsTest, SettingsFilesNameLayersAndFillTheMatrix) {
  // The game's own settings.
  Resources::SetRoots({std::filesystem::path(VANTOR_SOURCE_DIR) / "content"});
  PhysicsSettings::LoadFromContent();
  int player = Layers::NameToLayer("Player");
  int none = Layers::NameToLayer("NoCollision");
  EXPECT_EQ(player, 8);
  EXPECT_EQ(Layers::NameToLayer("Ragdoll"), 21);
  ASSERT_GE(none, 0);
  EXPECT_TRUE(PhysicsSettings::LayersCollide(player, Layers::NameToLayer("Enemy")));
  for (int l = 0; l < Layers::kCount; ++l) EXPECT_FALSE(PhysicsSettings::LayersCollide(none, l));
  EXPECT_FLOAT_EQ(PhysicsSettings::gravity().y, -9.81f);

  testsupport::TempDir dir;
  Resources::SetRoots({dir.path()});
  dir.Write("Settings/Layers.json",
            R"({"names": ["Default", "Hero", "Foe"], "ignore": [["Hero", "Foe"]]})");
  dir.Write("Settings/Physics.json", R"({"gravity": [0, -20], "friction": 0.2})");
  PhysicsSettings::LoadFromContent();
  EXPECT_FALSE(PhysicsSettings::LayersCollide(1, 2));
  EXPECT_TRUE(PhysicsSettings::LayersCollide(1, 1));
  EXPECT_EQ(PhysicsSettings::gravity(), (Vec2{0, -20}));
  EXPECT_FLOAT_EQ(PhysicsSettings::defaultFriction(), 0.2f);

  struct Bad {
    const char* file;
    const char* text;
    const char* pointer;
  };
  const Bad bads[] = {
      {"Settings/Layers.json", R"({"names": ["Default", 7]})", "/names/1"},
      {"Settings/Layers.json", R"({"names": ["Default", "A", "A"]})", "/names/2"},
      {"Settings/Layers.json", R"({"ignore": [["Default", "Nope"]]})", "/ignore/0/1"},
      {"Settings/Layers.json", R"({"colours": []})", "/colours"},
      {"Settings/Physics.json", R"({"gravity": [0]})", "/gravity"},
      {"Settings/Physics.json", R"({"bounce": 2})", "/bounce"},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.text);
    dir.Write("Settings/Layers.json", "{}");
    dir.Write("Settings/Physics.json", "{}");
    dir.Write(b.file, b.text);
    try {
      PhysicsSettings::LoadFromContent();
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(e.file().find(b.file), std::string::npos);
      EXPECT_EQ(e.pointer(), b.pointer);
    }
  }
  Resources::SetRoots({});
}

// Bits of every body's pose after a busy second of a falling pile.
uint64_t PileHash(float nudge) {
  World w;
  w.timeSettings().fixedDeltaTime = 0.02f;
  GameObject& floor = w.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->SetSize({20, 1, 1});
  std::vector<Transform*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = w.CreateObject("Box");
    o.transform().SetPosition({0.3f * (i % 3) + (i == 5 ? nudge : 0), 0.6f + 1.1f * i, 0});
    if (i % 4 == 3)
      o.AddComponent<SphereCollider>();
    else
      o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>();
    bodies.push_back(&o.transform());
  }
  for (int i = 0; i < 60; ++i) w.Frame(1.0 / 60);
  uint64_t h = 1469598103934665603ull;
  for (Transform* t : bodies) {
    const float v[] = {t->position().x, t->position().y, t->rotation().z, t->rotation().w};
    for (float f : v) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  return h;
}

TEST_F(PhysicsTest, SameSceneGivesTheSameBits) {
  EXPECT_EQ(PileHash(0), PileHash(0));
  EXPECT_NE(PileHash(0), PileHash(0.001f));
}

}  // namespace
}  // namespace physicstest
