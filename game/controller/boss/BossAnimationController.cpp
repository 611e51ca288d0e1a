/*
 * Turns a boss's actions into animator triggers and states, and does nothing where an animator is
 * absent. The body's animator and the hit overlay are driven apart, so a flash can run over any
 * pose. The idle cycle is kept going by the clips' own end events, which count passes in
 * countIdle.
 */
#include "controller/boss/BossAnimationController.h"

#include "anim/Animator.h"
#include "scene/World.h"

namespace Vantor::Controller {

namespace {
constexpr float kDieCrossFade = 0.2f;
// The first idle clip plays this many times before the second.
constexpr int32_t kIdle1Passes = 2;
}  // namespace

void BossAnimationController::Describe(engine::TypeBuilder<BossAnimationController>& t) {
  t.Field("anim", &BossAnimationController::anim)
      .Field("animHit", &BossAnimationController::animHit)
      .Method("EndIdle1", &BossAnimationController::EndIdle1)
      .Method("EndIdle2", &BossAnimationController::EndIdle2);
}

void BossAnimationController::Trigger(const char* name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void BossAnimationController::PlayerAnimAttack(bool isTrigger) {
  (void)isTrigger;
  onAttack = true;
  if (engine::Animator* a = anim.Get()) a->Play("Attack", -1, 0);
}

void BossAnimationController::PlayAnimDie() {
  if (engine::Animator* a = anim.Get()) a->CrossFade("Die", kDieCrossFade);
}

void BossAnimationController::PlayAnimJump() { Trigger("Jump"); }
void BossAnimationController::PlayAnimIdle() { Trigger("Idle1"); }

void BossAnimationController::Rebind() {
  if (engine::Animator* a = anim.Get()) a->Rebind();
}

void BossAnimationController::OnHit(bool enable) {
  if (enable == isOnHit) return;
  const float now = world().timeSinceLevelLoad();
  // A change inside the guard is dropped, not queued: one 0.05 s after the last leaves isOnHit and
  // the overlay as they were.
  if (now - cacheTimeHit < kOverlayGuard) return;
  isOnHit = enable;
  cacheTimeHit = now;
  if (engine::Animator* overlay = animHit.Get()) overlay->SetTrigger(enable ? "OnHit" : "OnNormal");
}

void BossAnimationController::EndIdle1() {
  ++countIdle;
  // The first end counts 1 and triggers nothing; the second counts 2 and moves on to "Idle2".
  if (countIdle >= kIdle1Passes) Trigger("Idle2");
}

void BossAnimationController::EndIdle2() {
  // Without this reset the next cycle would leave the first clip after a single pass.
  countIdle = 0;
  Trigger("Idle1");
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossAnimationController)
