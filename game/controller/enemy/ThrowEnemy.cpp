/*
 * Cycles a pooled weapon through hand, flight and pool. OnCreateWeapon fills the hand, Attack
 * notes where the hero stands, and OnThrow, called by name from the throw clip, sends the weapon
 * there and a little past. When the flight ends the weapon returns to the pool, with a blast if
 * isExplosion is set, or drifts to a tutorial resting point. The weapon handle marks whether the
 * hand is full, and the rearm routine relies on it being cleared at release.
 */
#include "controller/enemy/ThrowEnemy.h"

#include "controller/enemy/EnemyBarriel.h"
#include "controller/enemy/FlyWeaponContoller.h"
#include "controller/enemy/ThrowWeapon.h"
#include "controller/hero/PlayerController.h"
#include "core/Ease.h"
#include "foundation/GameData.h"
#include "physics/Rigidbody.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

void ThrowEnemy::Describe(engine::TypeBuilder<ThrowEnemy>& t) {
  t.Base<EnemyController>()
      .Field("contentWeapon", &ThrowEnemy::contentWeapon)
      .Field("weaponController", &ThrowEnemy::weaponController)
      .Field("weaponPool", &ThrowEnemy::weaponPool)
      .Field("isExplosion", &ThrowEnemy::isExplosion)
      .Field("posAttackTutorial", &ThrowEnemy::posAttackTutorial)
      .Field("barriel", &ThrowEnemy::barriel)
      .Method("OnThrow", &ThrowEnemy::OnThrow)
      .Method("OnCreateWeapon", &ThrowEnemy::OnCreateWeapon);
}

void ThrowEnemy::StartUp() {
  EnemyController::StartUp();
  // Set after the base start-up, so the thrower's own timings and clip name are the ones left
  // standing.
  _timeStartAttack = GameData::TimeStartAttackRange();
  _timeDistanceAttack = GameData::TimeDistanceAttackRange();
  _attackName = "attack2";
  if (type == ENEMY_TYPE::DYNAMIC) OnCreateWeapon();
}

void ThrowEnemy::Attack(bool /*isTrigger*/) {
  // attackTutorial 0 puts no limit on throws; 1 becomes 2 on the first attack, and from then on
  // this line refuses further ones.
  if (attackTutorial > 1) return;
  if (attackTutorial == 1) attackTutorial = 2;  // a tutorial thrower throws once
  // A BOX thrower takes its weapon as the attack begins, whereas the other types get the next one
  // from the delayed routine below.
  if (type == ENEMY_TYPE::BOX) OnCreateWeapon();
  EnemyController::Attack(true);
  if (type != ENEMY_TYPE::BOX) StartRoutine(RearmLater());
  // The aim is fixed here, before the release event, so a hero who moves during the wind-up can
  // get out of the way.
  if (PlayerController* hero = PlayerController::Instance.Get())
    playerPos = hero->transform().position();
}

engine::Routine ThrowEnemy::RearmLater() {
  co_await engine::WaitSeconds(kRearmSeconds);
  // The thrower may have died during the wait, and a dead one must not be handed a new weapon.
  if (isAlive) OnCreateWeapon();
}

void ThrowEnemy::OnCreateWeapon() {
  // Only into an empty hand: a throw whose release never came must not leave two.
  if (weapon) return;
  ControlPool* pool = ControlPool::Instance();
  engine::Transform* hand = contentWeapon.Get();
  if (!pool || !hand) return;
  engine::Transform* held = pool->CreatePoolByType(*hand, weaponPool);
  if (!held) return;
  // A pooled weapon can carry the placement of its last flight, so it is zeroed against the hand.
  held->SetLocalPosition({});
  held->SetLocalRotation(engine::Quat::Identity());
  weapon = *held;
  if (auto* w = held->gameObject().GetComponentInChildren<ThrowWeapon>()) w->SetEnemy(*this);
}

void ThrowEnemy::OnThrow() {
  engine::Transform* held = weapon.Get();
  if (!held) return;
  held->SetParent(nullptr, true);
  held->SetRotation(engine::Quat::Identity());
  const engine::Vec3 from = transform().position();
  const engine::Vec3 to = playerPos - from;
  const float distance = to.Length();
  const float speed = GameData::WeaponSpeedFly();
  // The time is reckoned to the hero's spot, though the flight goes further. With 6 units at speed
  // 12 it is 0.5 seconds; a bonus of 2 makes the weapon cover 8 units in that time. A speed of
  // zero or less gives a time of 0.
  const float timeMove = speed > 0 ? distance / speed : 0;
  // Thrower and aim point may coincide, and normalising a zero vector would divide by zero; the
  // bonus then adds nothing.
  const engine::Vec3 dir = distance > 1e-5f ? to / distance : engine::Vec3();
  // On past where the hero stood.
  engine::Vec3 target = playerPos + dir * GameData::DistanBonusWeaponFly();
  engine::Transform* tutorialTarget = posAttackTutorial.empty() ? nullptr : posAttackTutorial[0].Get();
  // The count is already 2 here because Attack raised it before the clip could release the weapon.
  if (attackTutorial == 2 && tutorialTarget) target = tutorialTarget->position();
  ThrowWeapon* thrown = held->gameObject().GetComponentInChildren<ThrowWeapon>();
  if (thrown) thrown->Active(timeMove);

  engine::Handle<ThrowEnemy> self(this);
  engine::Handle<engine::Transform> flying(held);
  engine::Tweens::Move(*held, target, timeMove)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, flying, target] {
        ThrowEnemy* thrower = self.Get();
        engine::Transform* w = flying.Get();
        // Weapon and thrower are checked apart: a weapon whose thrower is gone must still go back
        // to the pool, only without a blast.
        if (!w) return;
        engine::Transform* rest = nullptr;
        if (thrower && thrower->attackTutorial > 0 && thrower->posAttackTutorial.size() > 1)
          rest = thrower->posAttackTutorial[1].Get();
        if (rest) {
          // A tutorial weapon stays armed where it drifts to: the hero learns to knock it back.
          engine::Tweens::Move(*w, rest->position(), kTutorialDriftSeconds)
              .SetEase(engine::Ease::Linear);
          return;
        }
        ControlPool* pool = ControlPool::Instance();
        if (pool) pool->Remove(*w);
        if (!thrower || !thrower->isExplosion || !pool) return;
        if (engine::Transform* blast = pool->CreatePoolByType(thrower->transform(), POOL_TYPE::EXPLOSION)) {
          // The pool call parents the blast to the thrower, so it is detached before being placed,
          // or it would follow the body.
          blast->SetParent(nullptr, true);
          blast->SetPosition(target);
        }
        if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Bomb");
      });
  // The hand empties at release and not on landing, so rearming can fill it while the old weapon
  // still flies.
  weapon = {};
}

void ThrowEnemy::DestroyBarriel() {
  EnemyController::DestroyBarriel();
  // Comes before the barrel check, so gravity is switched on even when no barrel is linked.
  if (engine::Rigidbody* body = rig.Get()) body->SetUseGravity(true);
  engine::GameObject* barrel = barriel.Get();
  if (!barrel) return;
  if (auto* view = barrel->GetComponent<EnemyBarriel>()) view->OnExplosion();
  StartRoutine(BarrelGoneLater());
}

engine::Routine ThrowEnemy::BarrelGoneLater() {
  co_await engine::WaitSeconds(kBarrelGoneSeconds);
  // The handle is looked up again because the barrel may have been destroyed during the wait.
  if (engine::GameObject* barrel = barriel.Get()) barrel->SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::ThrowEnemy)
