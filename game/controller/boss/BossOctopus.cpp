/*
 * Extends the core's attack with an arm volume that is switched on when the strike starts and off
 * when the core ends it.
 */
#include "controller/boss/BossOctopus.h"

#include "physics/Collider.h"

namespace Vantor::Controller {

void BossOctopus::Describe(engine::TypeBuilder<BossOctopus>& t) {
  t.Base<BossController>().Field("attackObj", &BossOctopus::attackObj);
}

void BossOctopus::StartUp() {
  BossController::StartUp();
  timeEffectAttack = kAttackSeconds;
}

void BossOctopus::Attack() {
  BossController::Attack();
  if (engine::Collider* arm = attackObj.Get()) {
    arm->SetEnabled(true);
    arm->gameObject().SetActive(true);
  }
  // Only the yaw changes. The core does not turn the boss during an attack, so the strike pose
  // holds until the end.
  const engine::Vec3 angles = transform().localEulerAngles();
  transform().SetLocalEulerAngles({angles.x, kStrikeYaw, angles.z});
}

void BossOctopus::EndAttack() {
  BossController::EndAttack();
  if (engine::Collider* arm = attackObj.Get()) arm->gameObject().SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossOctopus)
