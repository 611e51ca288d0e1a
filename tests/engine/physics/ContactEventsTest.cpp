#include "PhysicsScene.h"

namespace physicstest {
namespace {

// Index of the first log line equal to `line`, or -1.
int IndexOf(const std::vector<std::string>& log, const std::string& line) {
  auto it = std::find(log.begin(), log.end(), line);
  return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

TEST_F(PhysicsTest, CollisionBeginStayEndReachBothSidesInOrder) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  // The body sits on the parent; its collider on a child, so both objects are told.
  GameObject& crate = world.CreateObject("Crate");
  crate.transform().SetPosition({0, 0.6f, 0});
  Body(crate);
  GameObject& shell = Box("Shell", {0, 0.6f, 0}, {1, 1, 1}, false, &crate.transform());
  Record(floor);
  Record(crate);
  Record(shell);

  for (int i = 0; i < 60 && !Count("Floor:CollisionBegin:Crate"); ++i) Step();
  ASSERT_EQ(Count("Floor:CollisionBegin:Crate"), 1u);
  EXPECT_EQ(Count("Crate:CollisionBegin:Floor"), 1u);
  EXPECT_EQ(Count("Shell:CollisionBegin:Floor"), 1u);
  log.clear();
  Step(3);
  EXPECT_EQ(Count("Floor:CollisionStay:Crate"), 3u);
  EXPECT_EQ(Count("Crate:CollisionStay:Floor"), 3u);
  EXPECT_EQ(Count("Shell:CollisionStay:Floor"), 3u);
  EXPECT_EQ(Count("Floor:CollisionBegin:Crate"), 0u);

  const Collision& seen = floor.GetComponent<Recorder>()->collisions.back();
  EXPECT_EQ(seen.collider(), shell.GetComponent<BoxCollider>());
  EXPECT_EQ(seen.rigidbody(), crate.GetComponent<Rigidbody>());
  ASSERT_GT(seen.contactCount(), 0);
  EXPECT_NEAR(seen.GetContact(0).point.y, 0, 0.03f);
  EXPECT_NEAR(seen.GetContact(0).normal.y, -1, 1e-4f);  // from the crate towards the floor
  const Collision& fromCrate = crate.GetComponent<Recorder>()->collisions.back();
  EXPECT_NEAR(fromCrate.GetContact(0).normal.y, 1, 1e-4f);
  EXPECT_EQ(fromCrate.gameObject(), &floor);
  EXPECT_EQ(fromCrate.rigidbody(), nullptr);

  log.clear();
  crate.transform().SetPosition({0, 5, 0});
  Step();
  EXPECT_EQ(Count("Floor:CollisionEnd:Crate"), 1u);
  EXPECT_EQ(Count("Crate:CollisionEnd:Floor"), 1u);
  EXPECT_EQ(Count("Shell:CollisionEnd:Floor"), 1u);
  EXPECT_EQ(Count("Floor:CollisionStay:Crate"), 0u);
  log.clear();
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, RelativeVelocityIsTheOtherSideMinusTheReceiver) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({0, 0.55f, 0});
  ball.AddComponent<SphereCollider>();
  Body(ball, false, false).SetVelocity({0, -4, 0});
  Recorder& r = Record(ball);
  for (int i = 0; i < 10 && r.collisions.empty(); ++i) Step();
  ASSERT_FALSE(r.collisions.empty());
  EXPECT_GT(r.collisions.front().relativeVelocity.y, 1.0f);

  // A collision kept for later (the hero replays one after a hit) reads as empty once the
  // other side is gone.
  Collision kept = r.collisions.front();
  world.Destroy(*world.Find("Floor"));
  Step();
  EXPECT_EQ(kept.collider(), nullptr);
  EXPECT_EQ(kept.gameObject(), nullptr);
  EXPECT_EQ(kept.transform(), nullptr);
}

// A static trigger crossed by a body whose transform is written every frame (as a tween
// does), for a kinematic and a dynamic body.
class DraggedThroughTrigger : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DraggedThroughTrigger, FiresBeginStaysAndOneEnd) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 4, 1}, true);
  GameObject& mover = Box("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(mover, GetParam(), false);
  Record(zone);
  Record(mover);
  for (int i = 0; i <= 60; ++i) {
    mover.transform().SetPosition({-3 + 0.1f * i, 0, 0});
    Step();
  }
  EXPECT_EQ(Count("Zone:TriggerBegin:Mover"), 1u);
  EXPECT_EQ(Count("Mover:TriggerBegin:Zone"), 1u);
  EXPECT_EQ(Count("Zone:TriggerEnd:Mover"), 1u);
  EXPECT_EQ(Count("Mover:TriggerEnd:Zone"), 1u);
  // Overlapping while |x| < 0.75: 14 or 15 stays between the begin and the end.
  size_t stays = Count("Zone:TriggerStay:Mover");
  EXPECT_GE(stays, 13u);
  EXPECT_LE(stays, 15u);
  int begin = IndexOf(log, "Zone:TriggerBegin:Mover");
  int stay = IndexOf(log, "Zone:TriggerStay:Mover");
  int end = IndexOf(log, "Zone:TriggerEnd:Mover");
  EXPECT_LT(begin, stay);
  EXPECT_LT(stay, end);
  EXPECT_EQ(Count("Zone:CollisionBegin:Mover"), 0u);
}

INSTANTIATE_TEST_SUITE_P(KinematicOrDynamic, DraggedThroughTrigger, ::testing::Bool());

TEST_F(PhysicsTest, KinematicTriggerSeesStaticAndDynamicColliders) {
  GameObject& sight = Box("Sight", {-5, 0, 0}, {1, 1, 1}, true);
  Body(sight, true);
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  GameObject& hero = Box("Hero", {5, 0, 0}, {1, 1, 1});
  Body(hero, false, false);
  Record(sight);
  Record(hero);
  Step();
  EXPECT_TRUE(log.empty());

  sight.transform().SetPosition({0.2f, 0, 0});
  Step();
  EXPECT_EQ(Count("Sight:TriggerBegin:Wall"), 1u);

  sight.transform().SetPosition({5.2f, 0, 0});
  Step();
  EXPECT_EQ(Count("Sight:TriggerEnd:Wall"), 1u);
  EXPECT_EQ(Count("Sight:TriggerBegin:Hero"), 1u);
  EXPECT_EQ(Count("Hero:TriggerBegin:Sight"), 1u);
}

TEST_F(PhysicsTest, FixedTriggerAndFixedColliderNeverPair) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  Record(zone);
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhetherBodiesCollide) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    PhysicsSettings::SetLayersCollide(1, 3, collide);
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
    floor.SetLayer(1);
    GameObject& crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    crate.SetLayer(3);
    Rigidbody& rb = Body(crate);
    Record(crate);
    Step(40);
    EXPECT_EQ(Count("Crate:CollisionBegin:Floor"), collide ? 1u : 0u);
    if (collide)
      EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    else
      EXPECT_LT(crate.transform().position().y, -1.0f);
    EXPECT_LT(rb.velocity().y, collide ? 0.01f : -1.0f);
    world.Destroy(floor);
    world.Destroy(crate);
    Step();
    log.clear();
  }
}

TEST_F(PhysicsTest, LayerChangeWhileTouching) {
  PhysicsSettings::SetLayersCollide(1, 3, false);
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& crate = Box("Crate", {0, 0.55f, 0}, {1, 1, 1});
  Body(crate);
  GameObject& zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, true);
  Record(floor);
  Record(zone);
  Step(20);
  ASSERT_EQ(Count("Floor:CollisionBegin:Crate"), 1u);
  ASSERT_EQ(Count("Zone:TriggerBegin:Crate"), 1u);

  // Between two layers that both collide, the pair simply goes on.
  log.clear();
  crate.SetLayer(4);
  Step(2);
  EXPECT_EQ(Count("Floor:CollisionStay:Crate"), 2u);
  EXPECT_EQ(Count("Floor:CollisionEnd:Crate"), 0u);
  EXPECT_EQ(Count("Zone:TriggerStay:Crate"), 2u);

  // Onto a layer the other side ignores: both pairs end at the next step, with exits.
  log.clear();
  floor.SetLayer(1);
  zone.SetLayer(1);
  crate.SetLayer(3);
  Step();
  EXPECT_EQ(Count("Floor:CollisionEnd:Crate"), 1u);
  EXPECT_EQ(Count("Zone:TriggerEnd:Crate"), 1u);
  Step(10);
  EXPECT_LT(crate.transform().position().y, 0.4f);  // falling through the floor

  // And back while overlapping: they begin afresh.
  // Box2D finds a new pair at the end of one step and touches it in the next.
  log.clear();
  crate.SetLayer(0);
  Step(2);
  EXPECT_EQ(Count("Floor:CollisionBegin:Crate"), 1u);
  EXPECT_EQ(Count("Zone:TriggerBegin:Crate"), 1u);
}

TEST_F(PhysicsTest, ShapeChangesWhileTouchingKeepThePairGoing) {
  // The hero's capsules change with every pose, and it flips its facing by its z scale.
  Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& hero = world.CreateObject("Hero");
  hero.transform().SetPosition({0, 1, 0});
  auto* cap = hero.AddComponent<CapsuleCollider>();
  Body(hero).SetFreezeRotation(true);
  Record(hero);
  Step(20);
  ASSERT_EQ(Count("Hero:CollisionBegin:Floor"), 1u);
  log.clear();
  for (int i = 0; i < 6; ++i) {
    float grow = i % 2 ? 0.0f : 0.1f;  // taller upwards, feet where they were
    cap->SetHeight(2 + grow);
    cap->SetCenter({0, grow / 2, 0});
    hero.transform().SetLocalScale({1, 1, i % 3 ? 1.0f : -1.0f});
    Step();
  }
  EXPECT_EQ(Count("Hero:CollisionStay:Floor"), 6u);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsTest, TriggerFlagChangeTurnsACollisionIntoATriggerPair) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& crate = Box("Crate", {0, 0.55f, 0}, {1, 1, 1});
  Body(crate);
  Record(floor);
  Step(10);
  ASSERT_EQ(Count("Floor:CollisionBegin:Crate"), 1u);
  log.clear();
  crate.GetComponent<BoxCollider>()->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Count("Floor:CollisionEnd:Crate"), 1u);
  // Resting bodies keep Box2D's skin apart; the trigger's own outline meets the floor as
  // soon as it sinks in.
  Step(3);
  EXPECT_EQ(Count("Floor:TriggerBegin:Crate"), 1u);
}

TEST_F(PhysicsTest, SwitchingOffInsideACallbackEndsPairsSilently) {
  GameObject& hero = Box("Hero", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(hero, false, false);
  // A killed enemy switches its sight volume off from inside a callback.
  GameObject& enemy = world.CreateObject("Enemy");
  Body(enemy, true);
  GameObject& sight = Box("Sight", {0, 0, 0}, {2, 2, 2}, true, &enemy.transform());
  Recorder& hr = Record(hero);
  Record(sight);
  Record(enemy);
  int stays = 0;
  hr.hook = [&](const std::string& entry, GameObject&) {
    if (entry == "TriggerStay" && ++stays == 2) sight.SetActive(false);
  };
  Step(3);
  EXPECT_EQ(Count("Hero:TriggerBegin:Sight"), 1u);
  EXPECT_EQ(Count("Sight:TriggerBegin:Hero"), 1u);
  EXPECT_EQ(Count("Enemy:TriggerBegin:Hero"), 1u);
  // In the step that switched it off, the sight side was told only if it went first.
  bool heroFirst =
      IndexOf(log, "Hero:TriggerBegin:Sight") < IndexOf(log, "Sight:TriggerBegin:Hero");
  EXPECT_EQ(Count("Hero:TriggerStay:Sight"), 2u);
  EXPECT_EQ(Count("Sight:TriggerStay:Hero"), heroFirst ? 1u : 2u);
  EXPECT_EQ(Count("Enemy:TriggerStay:Hero"), heroFirst ? 1u : 2u);

  log.clear();
  hero.transform().SetPosition({10, 0, 0});
  Step(3);
  EXPECT_TRUE(log.empty());

  // Back on with the hero inside: a fresh begin on both sides.
  hero.transform().SetPosition({0.5f, 0, 0});
  hr.hook = nullptr;
  sight.SetActive(true);
  Step();
  EXPECT_EQ(Count("Hero:TriggerBegin:Sight"), 1u);
  EXPECT_EQ(Count("Sight:TriggerBegin:Hero"), 1u);
  EXPECT_EQ(Count("Hero:TriggerEnd:Sight"), 0u);
}

TEST_F(PhysicsTest, ReceiverSwitchingItselfOffKeepsTheOtherSideUntold) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& coin = Box("Coin", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(coin, true);
  // Whichever side is told first switches itself off; the other hears nothing.
  Record(zone).hook = [&](const std::string&, GameObject&) { zone.SetActive(false); };
  Record(coin).hook = [&](const std::string&, GameObject&) { coin.SetActive(false); };
  Step(3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("TriggerBegin"), std::string::npos);
}

TEST_F(PhysicsTest, DestroyingInsideCallbacksIsSafe) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 1});
  GameObject& zone = Box("Zone", {0, 0.5f, 0}, {4, 2, 2}, true);
  std::vector<GameObject*> crates;
  for (int i = 0; i < 3; ++i) {
    GameObject& c = Box("Crate" + std::to_string(i), {-1.0f + i, 0.55f, 0}, {0.5f, 0.5f, 0.5f});
    Body(c);
    Recorder& r = Record(c);
    // Each crate destroys itself and the next one on its first contact of any kind.
    r.hook = [&, i](const std::string&, GameObject&) {
      world.Destroy(c);
      if (i + 1 < 3) world.Destroy(*crates[i + 1]);
    };
    crates.push_back(&c);
  }
  Recorder& zr = Record(zone);
  zr.hook = [&](const std::string& entry, GameObject& other) {
    if (entry == "TriggerBegin") other.SetActive(false);
  };
  Step(30);
  EXPECT_EQ(world.Find("Crate0"), nullptr);
  EXPECT_EQ(world.Find("Crate1"), nullptr);
  EXPECT_EQ(world.Find("Crate2"), nullptr);
  for (const std::string& line : log) EXPECT_EQ(line.find("End"), std::string::npos) << line;
}

}  // namespace
}  // namespace physicstest
