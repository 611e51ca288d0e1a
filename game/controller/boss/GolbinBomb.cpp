/*
 * Homes a thrown bomb on the hero and blows it up close to him. The flag isThrow switches the
 * homing on, set by the goblin's tween or by OnThrow; a knock-back, the explosion or deactivation
 * clears it.
 */
#include "controller/boss/GolbinBomb.h"

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyAttack.h"
#include "controller/hero/PlayerController.h"
#include "foundation/GameData.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/POOL_TYPE.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

using engine::Vec3;

void GolbinBomb::Describe(engine::TypeBuilder<GolbinBomb>& t) {
  t.Base<ThrowWeapon>().Method("OnThrow", &GolbinBomb::OnThrow);
}

void GolbinBomb::SetBoss(BossController& boss) {
  if (EnemyAttack* volume = enemyAttack.Get()) volume->SetBoss(boss);
}

void GolbinBomb::OnThrow() { isThrow = true; }

// One step towards the target without overshooting: from (0,0,0) to (3,4,0) a step of 1 gives
// (0.6,0.8,0), and a step of 5 or more lands on the target. The second test avoids dividing by a
// zero distance.
Vec3 GolbinBomb::HomeStep(Vec3 from, Vec3 target, float step) {
  const Vec3 to = target - from;
  const float distance = to.Length();
  if (distance <= step || distance <= 0.00001f) return target;
  return from + to * (step / distance);
}

void GolbinBomb::OnTick() {
  ThrowWeapon::OnTick();
  if (!isThrow) return;
  // Knocked back: the flight home owns the bomb now, homing would pull it off its way.
  if (EnemyAttack* volume = enemyAttack.Get(); volume && volume->isBack) {
    isThrow = false;
    return;
  }
  PlayerController* hero = PlayerController::Instance.Get();
  if (!hero) return;
  const Vec3 target = hero->transform().position();
  const Vec3 at =
      HomeStep(transform().position(), target, GameData::BombSpeed2() * world().deltaTime());
  transform().SetPosition(at);
  if ((target - at).Length() < kExplodeDistance) ExplodeHere();
}

void GolbinBomb::ExplodeHere() {
  isThrow = false;
  const Vec3 at = transform().position();
  ControlPool* pool = ControlPool::Instance();
  if (!pool) return;
  // A tween left running would go on moving the bomb after its return to the pool.
  engine::Tweens::Kill(transform());
  if (engine::Transform* blast = pool->CreatePoolByType(transform(), POOL_TYPE::EXPLOSION)) {
    blast->SetParent(nullptr, true);
    blast->SetPosition(at);
  }
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Bomb");
  pool->Remove(transform());
}

void GolbinBomb::OnDeactivate() {
  ThrowWeapon::OnDeactivate();
  // A pooled bomb is used again, and it must not start homing while still in the hand.
  isThrow = false;
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::GolbinBomb)
