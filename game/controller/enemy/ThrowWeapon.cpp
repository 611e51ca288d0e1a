#include "controller/enemy/ThrowWeapon.h"

#include "controller/enemy/EnemyAhead.h"
#include "controller/enemy/EnemyAttack.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Ease.h"
#include "foundation/GameData.h"
#include "render/MeshRenderer.h"
#include "scene/World.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

void ThrowWeapon::Describe(engine::TypeBuilder<ThrowWeapon>& t) {
  t.Field("checkPoint", &ThrowWeapon::checkPoint)
      .Field("enemyAttack", &ThrowWeapon::enemyAttack)
      .Field("item", &ThrowWeapon::item)
      .Field("mesh", &ThrowWeapon::mesh)
      .Field("mar", &ThrowWeapon::mar)
      .Field("fx", &ThrowWeapon::fx);
}

void ThrowWeapon::SetEnemy(EnemyController& enemy) {
  if (engine::GameObject* f = fx.Get()) f->SetActive(true);
  if (EnemyAttack* volume = enemyAttack.Get()) volume->SetEnemy(enemy);
  // A pooled weapon may come back wearing its last owner's death material.
  if (engine::MeshRenderer* renderer = mesh.Get(); renderer && mar) renderer->SetSharedMaterial(mar);
}

void ThrowWeapon::Active(float timeMove) {
  if (EnemyAttack* volume = enemyAttack.Get()) volume->PlayTrail();
  const float s = GameData::ScaleThrowWeaponFactor();
  transform().SetLocalScale({s, s, s});
  engine::Transform* spinning = item.Get();
  if (!spinning || !(timeMove > 0)) return;
  // Every degree of the turn, not the shortest way to where it ends (no spin at all for a
  // throw of half a second).
  engine::Handle<engine::Transform> target(spinning);
  engine::Tweens::Kill(*spinning);
  engine::Tweens::To(0.0f, kSpinDegreesPerSecond * timeMove, timeMove,
                     [target](float degrees) {
                       if (engine::Transform* t = target.Get()) t->SetEulerAngles({0, 0, degrees});
                     })
      .SetEase(engine::Ease::Linear);
}

void ThrowWeapon::OffFx() {
  if (engine::GameObject* f = fx.Get()) f->SetActive(false);
}

void ThrowWeapon::OnKick(engine::Vec3 direction) {
  dir = direction;
  isActive = true;
}

void ThrowWeapon::OnTick() {
  if (!isActive) return;
  // It never slows time itself; it only ends a slow motion it outlived.
  if (engine::Transform* target = LivingEnemyAhead(checkPoint, dir)) {
    enemyAboutAttack = *target;
    return;
  }
  if (enemyAboutAttack) {
    PlayerController* hero = PlayerController::Instance.Get();
    if (!hero || !hero->CheckIsSlowMotion()) SetCampaignTimeScale(world(), 1);
    enemyAboutAttack = {};
  }
}

void ThrowWeapon::OnDeactivate() { isActive = false; }

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::ThrowWeapon)
