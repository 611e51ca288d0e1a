/*
 * Adds a delayed spell to the core's attack: Attack starts a routine that shows the effects, and
 * EndAttack hides the animated one again.
 */
#include "controller/boss/BossVenom.h"

#include "anim/Animator.h"
#include "render/ParticleSystem.h"

namespace Vantor::Controller {

void BossVenom::Describe(engine::TypeBuilder<BossVenom>& t) {
  t.Base<BossController>()
      .Field("effectAttack", &BossVenom::effectAttack)
      .Field("effectLighting", &BossVenom::effectLighting);
}

void BossVenom::StartUp() {
  BossController::StartUp();
  timeEffectAttack = kAttackSeconds;
}

void BossVenom::Attack() {
  BossController::Attack();
  StartRoutine(ShowSpellLater());
}

engine::Routine BossVenom::ShowSpellLater() {
  co_await engine::WaitSeconds(kSpellDelay);
  // The boss may have been killed during the delay; a dead one casts nothing.
  if (!isAlive) co_return;
  if (engine::Animator* spell = effectAttack.Get()) {
    // EndAttack leaves this object switched off, so it must be on again before the trigger can
    // play.
    spell->gameObject().SetActive(true);
    spell->SetTrigger("show");
  }
  if (engine::ParticleSystem* lightning = effectLighting.Get()) lightning->Play();
}

void BossVenom::EndAttack() {
  BossController::EndAttack();
  if (engine::Animator* spell = effectAttack.Get()) spell->gameObject().SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossVenom)
