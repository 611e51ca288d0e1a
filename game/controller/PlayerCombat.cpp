// The hero's combat entries: strikes, bounces, death, revive, the kill slow motion and the
// end of a level. Only the parts the moves rely on exist so far.
#include "controller/PlayerAnimationConrtoller.h"
#include "controller/PlayerController.h"
#include "modes/StealthBoss.h"
#include "render/ParticleSystem.h"
#include "services/ControlPool.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

void PlayerController::CreateEffectSoundWave() {
  if (!Stealth::StealthBoss::Instance()) return;
  ControlPool* pool = ControlPool::Instance();
  if (!pool) return;
  engine::Transform* wave = pool->CreatePoolByType(transform(), POOL_TYPE::FX_SOUND_WAVE);
  if (!wave) return;
  wave->SetParent(nullptr, true);
  wave->SetLocalEulerAngles({});
  wave->SetLocalScale(engine::Vec3::One());
  wave->SetPosition(transform().position());
  wave->gameObject().SetActive(true);
  for (engine::ParticleSystem* p :
       wave->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    p->useUnscaledTime = true;
    p->Play();
  }
}

void PlayerController::RockAction() {
  if (animController) animController->OffRope();
  // TODO: cracking the rock arrives with the physics props; only the hero's side runs now.
  if (actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE)
    EndMove(false, true);
  else
    Failing();
}

void PlayerController::SwitchAction() {
  if (animController) animController->OffRope();
  // TODO: toggling the gate switch arrives with the switches; only the hero's side runs now.
  if (actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE)
    EndMove(false, true);
  else
    Failing();
}

// TODO: the entries below arrive with the hero's combat and level end; until then they do
// nothing.
void PlayerController::CheckGrayMar() {}
void PlayerController::Revive() {}
void PlayerController::OnHit(engine::Vec3 /*pos*/, bool /*isExplosion*/) {}
void PlayerController::SetStateDie() {}
void PlayerController::OnTriggerBegin(engine::Collider& /*other*/) {}
void PlayerController::ShowWinScreen() {}
void PlayerController::OnHitPvp(engine::Transform& /*opponent*/) {}
void PlayerController::OnHitAnim(bool /*onEnable*/) {}
void PlayerController::EndOnHit() {}
void PlayerController::OnShieldBack() {}
void PlayerController::KickTheBox(engine::Transform& /*box*/) {}
void PlayerController::ShowPerform() {}
void PlayerController::CheckEnd() {}
void PlayerController::PreCheckEnd() {}
void PlayerController::StopMove() {}
void PlayerController::OnChangeRotTut3() {}

}  // namespace Vantor::Controller
