// Enemy weapon volumes: the sword's swing window and the knock-back of a thrown weapon.
#include "../hero/HeroRoom.h"
#include "controller/enemy/EnemyAttack.h"
#include "controller/enemy/EnemyController.h"
#include "controller/enemy/EnemySword.h"
#include "controller/hero/PlayerController.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "scene/Layers.h"

namespace herotest {
namespace {

using Vantor::GameData;
using Vantor::Controller::EnemyAttack;
using Vantor::Controller::EnemyController;
using Vantor::Controller::EnemySword;
using Vantor::Controller::PlayerController;

// Puts a weapon volume beside a hero with a capsule and delivers the touches by hand through
// OnTriggerBegin, so each test decides when contact happens. PlayerController::isGameOver shows
// whether the hit counted.
class EnemyAttackTest : public HeroRoom {
 protected:
  // A weapon root > holder > volume, as a thrower's pooled axe is laid out.
  EnemyAttack& Weapon(Vec3 pos, bool isThrow, engine::Transform* parent = nullptr) {
    engine::GameObject& root = world.CreateObject("Weapon", parent);
    root.transform().SetPosition(pos);
    engine::GameObject& holder = world.CreateObject("Holder", &root.transform());
    engine::GameObject& blade = world.CreateObject("Blade", &holder.transform());
    auto* box = blade.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    auto* attack = blade.AddComponent<EnemyAttack>();
    attack->isThrow = isThrow;
    // The sword test switches this collider and reads its enabled state, so it has to be the same
    // box that sits on the blade.
    attack->mCollider = *box;
    return *attack;
  }

  engine::Collider& BodyOf(PlayerController& hero) {
    // Dereferences the capsule unchecked, so the hero must have been made with a body (the third
    // argument of Hero).
    return *hero.gameObject().GetComponent<engine::CapsuleCollider>();
  }

  void OnLayer(PlayerController& hero, const char* layer) {
    hero.gameObject().SetLayer(engine::Layers::NameToLayer(layer));
  }
};

TEST_F(EnemyAttackTest, SwordHurtsOnlyDuringTheSwing) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  OnLayer(hero, "Player");
  EnemyController& foe = Foe({1.5f, 2, -6.9f});
  EnemyAttack& blade = Weapon({1, 3, -6.9f}, false, &foe.transform());
  blade.SetEnemy(foe);
  auto* sword = foe.gameObject().AddComponent<EnemySword>();
  sword->swordCollider = blade.mCollider;
  sword->attack = blade;
  world.Frame(1.0 / 60);

  // Closes the swing first. The touch that follows is sent by hand although the collider is off,
  // so the volume itself has to ignore it.
  sword->EndAttack();
  EXPECT_FALSE(blade.mCollider->enabled());
  blade.OnTriggerBegin(BodyOf(hero));
  EXPECT_FALSE(PlayerController::isGameOver);

  sword->OnAttack();
  EXPECT_TRUE(blade.mCollider->enabled());
  blade.OnTriggerBegin(BodyOf(hero));
  EXPECT_TRUE(PlayerController::isGameOver);
}

// The hero is on the "Player" layer here, which makes the throw lethal. The same touch on
// "PlayerMove" knocks it back instead, as the next test shows.
TEST_F(EnemyAttackTest, ThrownWeaponIsDisarmedUntilThrownAndHitsTheStandingHero) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  OnLayer(hero, "Player");
  EnemyController& foe = Foe({8, 2, -6.9f});
  EnemyAttack& axe = Weapon({1, 3, -6.9f}, true);
  axe.SetEnemy(foe);
  EXPECT_FALSE(axe.isAttack);
  axe.OnTriggerBegin(BodyOf(hero));
  EXPECT_FALSE(PlayerController::isGameOver);
  // Arms the throw: the same touch did nothing before this call and kills after it.
  axe.PlayTrail();
  axe.OnTriggerBegin(BodyOf(hero));
  EXPECT_TRUE(PlayerController::isGameOver);
  EXPECT_FALSE(axe.isBack);
  EXPECT_TRUE(foe.isAlive);
}

TEST_F(EnemyAttackTest, FlyingHeroKnocksAThrowHomeInASixteenthOfTheThrowTime) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  OnLayer(hero, "PlayerMove");
  EnemyController& foe = Foe({-8, 2, -6.9f});
  const Vec3 start{8, 2, -6.9f};
  EnemyAttack& axe = Weapon(start, true);
  axe.SetEnemy(foe);
  axe.PlayTrail();
  engine::Transform& flying = *axe.transform().parent();
  const Vec3 home = foe.transform().position() + Vec3(0, 1, 0);
  // Measured to the enemy's own position, while the weapon flies to a point one unit above it.
  // From x 8 to x -8 this is 16 units, so the expected time is 16 / speed / 16, or 1 / speed
  // seconds.
  const float distance = (start - foe.transform().position()).Length();
  const float expected = distance / GameData::WeaponSpeedFly() / 16;
  EXPECT_FLOAT_EQ(EnemyAttack::BackDuration(distance), expected);

  axe.OnTriggerBegin(BodyOf(hero));
  EXPECT_TRUE(axe.isBack);
  // A second touch while the weapon is on its way back must not hurt the hero.
  axe.OnTriggerBegin(BodyOf(hero));
  EXPECT_FALSE(PlayerController::isGameOver);

  double elapsed = 0;
  // The five second cap ends the loop if the weapon never reaches its thrower.
  while (foe.isAlive && elapsed < 5) {
    world.Frame(1.0 / 60);
    elapsed += 1.0 / 60;
    // Up to two frames before the expected arrival the weapon must still be short of its target,
    // so a jump straight home would fail here.
    if (elapsed < expected - 2.0 / 60) {
      EXPECT_GT((flying.position() - home).Length(), 0.05f);
    }
  }
  EXPECT_FALSE(foe.isAlive);
  EXPECT_NEAR(elapsed, expected, 2.0 / 60);
  EXPECT_FALSE(PlayerController::isGameOver);
}

// SetEnemy is not called, so there is no thrower to fly back to. The touch still sets isBack, and
// half a second later the weapon root's child must be where it started.
TEST_F(EnemyAttackTest, OwnerlessWeaponTouchedInFlightOnlyStops) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  OnLayer(hero, "PlayerMove");
  const Vec3 start{3, 3, -6.9f};
  EnemyAttack& axe = Weapon(start, true);
  axe.OnTriggerBegin(BodyOf(hero));
  EXPECT_TRUE(axe.isBack);
  Run(0.5);
  EXPECT_NEAR((axe.transform().parent()->position() - start).Length(), 0, 1e-4f);
}

}  // namespace
}  // namespace herotest
