/*
 * Replaces the base attack with a slash sound and a direct hit on the current hero, passing this
 * object's position. No distance or overlap is tested here.
 */
#include "modes/xmas/EnemyAttackXmas.h"

#include "controller/hero/PlayerController.h"
#include "scene/GameObject.h"
#include "services/SoundManager.h"

void EnemyAttackXmas::Describe(engine::TypeBuilder<EnemyAttackXmas>& t) {
  t.Base<Vantor::Controller::EnemyAttack>();
}

void EnemyAttackXmas::OnAttack() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("Slash");
  if (auto* hero = Vantor::Controller::PlayerController::Instance.Get())
    hero->OnHit(transform().position(), false);
}

void EnemyAttackXmas::OnTriggerBegin(engine::Collider& /*other*/) {}

ENGINE_COMPONENT(EnemyAttackXmas)
