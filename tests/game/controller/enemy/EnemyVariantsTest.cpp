// Shield bearers, throwers and barrels in the hero's test room, with the shipped effect pool
// and tuning (a weapon speed of 10 here), objects built by hand, time run frame by frame.
#include <gtest/gtest.h>

#include "../hero/HeroRoom.h"
#include "controller/enemy/EnemyAttack.h"
#include "controller/enemy/EnemyBarriel.h"
#include "controller/enemy/ShieldEnemy.h"
#include "controller/enemy/ThrowEnemy.h"
#include "controller/enemy/ThrowWeapon.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "view/WeightView.h"

namespace herotest {
namespace {

using engine::GameObject;
using Vantor::GameData;
using Vantor::Controller::ENEMY_TYPE;
using Vantor::Controller::PlayerController;
using Vantor::Controller::ShieldEnemy;
using Vantor::Controller::ThrowEnemy;

// Builds shield bearers and throwers by hand in a room with the shipped effect pool and sounds,
// from which throwers draw their weapons.
class EnemyVariants : public HeroRoom {
 protected:
  void SetUp() override {
    // The speed goes into the tuning before the room is set up. At 10 units a second the flight
    // times below are easy to work out: 4 units take 0.4 s.
    tuning = {{"weaponSpeedFly", 10.0}};
    HeroRoom::SetUp();
    world.Instantiate(*engine::Resources::LoadTemplate("Effects/ControlPool"));
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    // One frame lets the pool and the sounds start before a test asks for a weapon.
    world.Frame(1.0 / 60);
  }

  GameObject& Marker(const char* name, Vec3 at) {
    GameObject& m = world.CreateObject(name);
    m.transform().SetPosition(at);
    return m;
  }

  // A bearer at `x` on the floor at y 2, patrolling between `left` and `right`.
  ShieldEnemy& Bearer(float x, float left, float right) {
    GameObject& o = world.CreateObject("Bearer");
    // Kept inactive until the markers and the shield are set, since the bearer begins its patrol
    // as soon as it starts.
    o.SetActive(false);
    o.tag = "Enemy";
    o.SetLayer(engine::Layers::NameToLayer("Enemy"));
    o.transform().SetPosition({x, 2, -6.9f});
    o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0, 0.9f, 0});
    GameObject& s = world.CreateObject("Shield", &o.transform());
    s.transform().SetLocalPosition({0.4f, 0.9f, 0});
    s.tag = "Shield";
    s.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* mesh = s.AddComponent<engine::MeshCollider>();
    // A flat upright quad, 0.2 wide and 1.2 high, centred on the shield.
    mesh->SetPoints({{-0.1f, -0.6f, 0}, {0.1f, -0.6f, 0}, {0.1f, 0.6f, 0}, {-0.1f, 0.6f, 0}});
    mesh->SetConvex(true);
    mesh->SetIsTrigger(true);
    auto* bearer = o.AddComponent<ShieldEnemy>();
    bearer->type = ENEMY_TYPE::SHIELD;
    // The markers are separate objects in the world. As children of the bearer they would move
    // along with it and the patrol would never arrive.
    bearer->leftLimit = Marker("Left", {left, 2, -6.9f}).transform();
    bearer->rightLimit = Marker("Right", {right, 2, -6.9f}).transform();
    bearer->shield = s.transform();
    o.SetActive(true);
    world.Frame(1.0 / 60);
    return *bearer;
  }

  // A thrower at `at` holding weapons from the pool.
  ThrowEnemy& Thrower(Vec3 at, ENEMY_TYPE type, Vantor::POOL_TYPE weapon, int attackTutorial = 0) {
    GameObject& o = world.CreateObject("Thrower");
    // The fields are set before activation, because the type decides whether start-up puts a
    // weapon in the hand.
    o.SetActive(false);
    o.tag = "Enemy";
    o.transform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject& hand = world.CreateObject("Hand", &o.transform());
    hand.transform().SetLocalPosition({0, 1.5f, 0});
    auto* thrower = o.AddComponent<ThrowEnemy>();
    thrower->type = type;
    thrower->weaponPool = weapon;
    thrower->contentWeapon = hand.transform();
    thrower->attackTutorial = attackTutorial;
    o.SetActive(true);
    world.Frame(1.0 / 60);
    return *thrower;
  }

  // Runs frames until `done` or `seconds` pass; the seconds it took.
  template <class F>
  double RunUntil(F done, double seconds) {
    // Looks at the condition before each frame, so one that already holds gives 0. A limit of 2 s
    // allows 120 frames and then gives -1, which fails the timing checks of the callers.
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return i / 60.0;
      world.Frame(1.0 / 60);
    }
    return -1;
  }
};

// A leg takes 2 s per unit but no less than 2 s. At that rate 0.6 units would take 1.2 s, so the
// time of 2 s shows the lower limit at work. The turn at the marker flips isMoveRight and ends the
// wait.
TEST_F(EnemyVariants, APatrolLegUnderOneUnitStillTakesTwoSeconds) {
  ShieldEnemy& bearer = Bearer(0, -5, 0.6f);
  const double took = RunUntil([&] { return !bearer.isMoveRight; }, 4);
  EXPECT_NEAR(took, 2.0, 0.05);
  EXPECT_NEAR(bearer.transform().position().x, 0.6f, 1e-3);
}

TEST_F(EnemyVariants, ABearerThatSeesTheHeroStopsWhereItIsAndResumesTowardsTheSameMarker) {
  ShieldEnemy& bearer = Bearer(0, -4, 4);
  Run(1);
  // The leg is 4 units long, so it moves half a unit in a second.
  EXPECT_NEAR(bearer.transform().position().x, 0.5f, 0.05f);
  Floor(2);
  PlayerController& hero = Hero({2, 2, -6.9f});
  bearer.SeePlayer(hero.transform());
  // Taken after the sighting, so the stop is measured from where the bearer really was and not
  // from an expected place.
  const float x = bearer.transform().position().x;
  Run(1);
  EXPECT_NEAR(bearer.transform().position().x, x, 1e-4) << "stopped while it sees the hero";
  bearer.PlayerExit();
  Run(1);
  // One more second at half a unit per second, less a small margin. A bearer that turned round
  // would end up left of x.
  EXPECT_GT(bearer.transform().position().x, x + 0.4f) << "on towards the right marker";
  EXPECT_TRUE(bearer.isMoveRight);
}

// Gravity is off in both rounds, so the weight itself stays put. Its body being kinematic or not
// is what makes it count as hanging or falling.
TEST_F(EnemyVariants, AWeightFallingOnABearerKillsItAndOneHangingInItsWayTurnsIt) {
  for (bool falling : {true, false}) {
    SCOPED_TRACE(falling ? "falling" : "hanging");
    ShieldEnemy& bearer = Bearer(0, -4, 4);
    GameObject& weight = world.CreateObject("Weight");
    weight.SetLayer(engine::Layers::NameToLayer("Weight"));
    // The falling weight is placed over the bearer at x 0 and the hanging one ahead of it at x 1,
    // on its way to the right marker.
    weight.transform().SetPosition({falling ? 0.0f : 1.0f, 2.9f, -6.9f});
    auto* body = weight.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(!falling);
    body->SetUseGravity(false);
    weight.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    weight.AddComponent<Vantor::Controller::WeightView>()->rig = *body;
    Run(1);
    if (falling) {
      EXPECT_FALSE(bearer.isAlive);
      EXPECT_EQ(bearer.shield->parent(), nullptr) << "the shield dropped off";
    } else {
      EXPECT_TRUE(bearer.isAlive);
      EXPECT_FALSE(bearer.isMoveRight) << "turned back at the hanging weight";
    }
    // Clears both objects and lets a few frames pass, so the first weight cannot touch the second
    // bearer.
    world.Destroy(bearer.gameObject());
    world.Destroy(weight);
    Run(0.1);
  }
}

// A second strike half a second into the death sequence must leave it running, for the body and
// for the shield that has dropped off.
TEST_F(EnemyVariants, AStrikeOnADeadBearerNeitherStopsItsRemovalNorDropsTheShieldAgain) {
  ShieldEnemy& bearer = Bearer(0, -4, 4);
  bearer.OnHit({1, 0, 0}, true);
  engine::Transform* shield = bearer.shield.Get();
  ASSERT_NE(shield, nullptr);
  Run(0.5);
  bearer.OnHit({1, 0, 0}, true);  // the hero again, or a weight resting on the body
  // Together with the 0.5 s above this is 11.5 s, past the 10 s a body struck with a direction is
  // kept.
  Run(11);
  EXPECT_FALSE(bearer.gameObject().activeSelf()) << "removed after its death sequence";
  EXPECT_FALSE(shield->gameObject().activeSelf()) << "and its shield with it";
}

// The flight time comes from the distance to the hero, 10 units at 10 a second, and the bonus
// distance is covered within that same second. The axe therefore flies a little faster than its
// nominal speed.
TEST_F(EnemyVariants, AThrowAtAHeroTenUnitsAwayLastsASecondAndLandsTheBonusBeyond) {
  ThrowEnemy& thrower = Thrower({0, 0, -6.9f}, ENEMY_TYPE::DYNAMIC, Vantor::POOL_TYPE::AXE);
  ASSERT_TRUE(thrower.weapon) << "a DYNAMIC thrower holds a weapon from the start";
  // Kept before the throw, since OnThrow empties thrower.weapon.
  engine::Transform& axe = *thrower.weapon;
  thrower.playerPos = {10, 0, -6.9f};
  thrower.OnThrow();
  EXPECT_FALSE(thrower.weapon) << "the hand is empty after the throw";
  // 10 units at 10 per second, then on by the bonus: the whole flight is 1 s long.
  const float landing = 10 + GameData::DistanBonusWeaponFly();
  float farthest = 0;
  const double took = RunUntil(
      [&] {
        // The weapon going inactive marks its return to the pool. Positions are read just while it
        // is active, so the farthest one is close to the landing point.
        if (!axe.gameObject().activeInHierarchy()) return true;
        farthest = std::max(farthest, axe.position().x);
        return false;
      },
      2);
  EXPECT_NEAR(took, 1.0, 0.05) << "back to the pool on arrival";
  EXPECT_NEAR(farthest, landing, 0.3f);
  // Called with nothing in the hand, which must pass without harm.
  thrower.OnThrow();  // an empty hand throws nothing
}

// The axe flies to the first marker, then drifts up to the second and stays there armed, instead
// of going back to the pool like an ordinary throw.
TEST_F(EnemyVariants, ATutorialThrowerThrowsOnceAndItsAxeDriftsToItsRestingPoint) {
  ThrowEnemy& thrower =
      Thrower({0, 0, -6.9f}, ENEMY_TYPE::DYNAMIC, Vantor::POOL_TYPE::AXE, /*attackTutorial*/ 1);
  // The order counts: the first entry is the aim of the throw and the second is where the axe
  // comes to rest.
  thrower.posAttackTutorial = {Marker("Aim", {4, 0, -6.9f}).transform(),
                               Marker("Rest", {4, 3, -6.9f}).transform()};
  engine::Transform& axe = *thrower.weapon;
  thrower.Attack(true);
  thrower.playerPos = {4, 0, -6.9f};  // where the hero stood
  thrower.OnThrow();
  thrower.Attack(true);  // a second attack does nothing
  // Attack moved the value from 1 to 2, and the second call left it there.
  EXPECT_EQ(thrower.attackTutorial, 2);
  Run(0.5);
  EXPECT_NEAR(axe.position().x, 4, 0.05f) << "at the tutorial aim after 4 / 10 s";
  // Brings the total to 5.6 s. The axe reached the aim at about 0.4 s, so the drift has had about
  // 5.2 s to finish.
  Run(5.1);
  EXPECT_NEAR(axe.position().y, 3, 0.05f);
  EXPECT_TRUE(axe.gameObject().activeInHierarchy()) << "it stays where it drifted";
  auto* armed = axe.gameObject().GetComponentInChildren<Vantor::Controller::EnemyAttack>();
  ASSERT_NE(armed, nullptr);
  // The resting axe must still hurt on contact.
  EXPECT_TRUE(armed->isAttack);
}

// The thrower dies right after its throw, while a new axe is still due. Two seconds is past the
// 1.5 s the new one would take.
TEST_F(EnemyVariants, AnAxeThrowerRearmsOnlyWhileAlive) {
  ThrowEnemy& thrower = Thrower({0, 0, -6.9f}, ENEMY_TYPE::DYNAMIC, Vantor::POOL_TYPE::AXE);
  thrower.Attack(true);
  thrower.playerPos = {5, 0, -6.9f};
  thrower.OnThrow();
  thrower.OnHit({}, false);
  Run(2);
  EXPECT_FALSE(thrower.weapon) << "no new weapon for a thrower dead within 1.5 s of a throw";
}

// Striking a thrower on a barrel costs it its support, not its life: gravity comes on, the
// barrel's collider goes off, and the thrower drops.
TEST_F(EnemyVariants, StrikingABarrelsThrowerBurstsTheBarrelAndLeavesItAliveAndFalling) {
  // The floor lies far below the thrower, leaving room to fall.
  Floor(-5);
  ThrowEnemy& thrower = Thrower({0, 0, -6.9f}, ENEMY_TYPE::BOX, Vantor::POOL_TYPE::DYNAMIC);
  thrower.isHasBarriel = true;
  GameObject& barrel = world.CreateObject("Barrel");
  barrel.transform().SetPosition({0.8f, 0.5f, -6.9f});
  barrel.tag = "Barriel";
  auto* barrelBody = barrel.AddComponent<engine::Rigidbody>();
  barrelBody->SetIsKinematic(true);
  barrel.AddComponent<engine::BoxCollider>();
  auto* view = barrel.AddComponent<Vantor::Controller::EnemyBarriel>();
  // The link is set both ways: the barrel knows its thrower here, and the thrower gets the barrel
  // below.
  view->enemy = thrower;
  view->rig = *barrelBody;
  thrower.barriel = barrel;
  Run(0.1);
  thrower.OnHit({1, 0, 0}, true);
  EXPECT_TRUE(thrower.isAlive);
  EXPECT_FALSE(thrower.isHasBarriel);
  EXPECT_TRUE(thrower.rig->useGravity()) << "no longer held up by its cover";
  EXPECT_FALSE(barrel.GetComponent<engine::BoxCollider>()->enabled());
  Run(0.5);
  EXPECT_LT(thrower.transform().position().y, -0.5f) << "falling";
  // With the half second above this is 3.5 s after the burst, past the 3 s a barrel lasts.
  Run(3);
  EXPECT_FALSE(barrel.activeSelf()) << "a thrower's barrel is gone 3 s after it burst";
}

}  // namespace
}  // namespace herotest

namespace herotest {
namespace {

// Each new kind as the rooms place it: the shipped template, started on a floor.
TEST_F(EnemyVariants, EachKindStartsFromItsShippedTemplateReadyToPlay) {
  Floor(0);
  struct Case {
    const char* path;
    // The checks capture nothing, so they fit a plain function pointer. A failed ASSERT inside one
    // returns from that check alone; the loop still destroys the enemy and goes on to the next
    // kind.
    void (*check)(engine::GameObject& foe, float startX);
  } cases[] = {
      {"Enemies/EnemyShield",
       [](engine::GameObject& foe, float startX) {
         auto* bearer = foe.GetComponent<ShieldEnemy>();
         ASSERT_NE(bearer, nullptr);
         EXPECT_NE(foe.transform().position().x, startX) << "it patrols from the start";
         auto* shield = bearer->shield.Get();
         ASSERT_NE(shield, nullptr);
         EXPECT_TRUE(shield->gameObject().GetComponent<engine::BoxCollider>()->enabled());
       }},
      {"Enemies/EnemyAxe",
       [](engine::GameObject& foe, float) {
         auto* thrower = foe.GetComponent<ThrowEnemy>();
         ASSERT_NE(thrower, nullptr);
         ASSERT_TRUE(thrower->weapon) << "an axe in hand from the start";
         EXPECT_NE(thrower->weapon->gameObject().GetComponentInChildren<Vantor::Controller::ThrowWeapon>(),
                   nullptr);
       }},
      {"Enemies/EnemyBomb",
       [](engine::GameObject& foe, float) {
         auto* thrower = foe.GetComponent<ThrowEnemy>();
         ASSERT_NE(thrower, nullptr);
         // Unlike the axe thrower, which is armed from the start, this one has an empty hand until
         // it attacks.
         EXPECT_FALSE(thrower->weapon) << "a bomb only at each attack";
         EXPECT_TRUE(thrower->isExplosion);
       }},
      {"Enemies/EnemyAxeBarrel",
       [](engine::GameObject& foe, float) {
         auto* thrower = foe.GetComponent<ThrowEnemy>();
         ASSERT_NE(thrower, nullptr);
         EXPECT_TRUE(thrower->isHasBarriel);
         EXPECT_FALSE(thrower->rig->useGravity()) << "held up by its barrel";
         ASSERT_TRUE(thrower->barriel);
         EXPECT_NE(thrower->barriel->GetComponent<Vantor::Controller::EnemyBarriel>(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject& foe =
        world.Instantiate(*engine::Resources::LoadTemplate(c.path), Vec3{0, 0, -6.9f},
                          engine::Quat::Euler({0, 90, 0}));
    // Read before a frame has run, so the patrol of the shield bearer shows as a change from it.
    const float startX = foe.transform().position().x;
    Run(2.5);
    c.check(foe, startX);
    // Removes the enemy before the next kind is placed on the same spot.
    world.Destroy(foe);
    Run(0.1);
  }
}

}  // namespace
}  // namespace herotest
