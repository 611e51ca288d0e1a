/*
 * Turns requests from an enemy into triggers and playback speed on one animator, and does nothing
 * to it when the handle is empty. Idle variety runs in a loop through clip events: RandomAnimIdle
 * schedules one delayed trigger, and EndIdle schedules the next. The onAttack flag is shared by
 * both sides: an attack raises it, which blocks new scheduling, and EndIdle lowers it.
 */
#include "controller/enemy/EnemyAnimationController.h"

#include <string>

#include "anim/Animator.h"
#include "core/Random.h"

namespace Vantor::Controller {

void EnemyAnimationController::Describe(engine::TypeBuilder<EnemyAnimationController>& t) {
  t.Field("anim", &EnemyAnimationController::anim)
      .Field("isShield", &EnemyAnimationController::isShield)
      .Method("EndIdle", &EnemyAnimationController::EndIdle)
      .Method("OnShiledBack", &EnemyAnimationController::OnShiledBack)
      .Method("OnStandUp", &EnemyAnimationController::OnStandUp);
}

void EnemyAnimationController::OnBegin() {
  if (!isShield) RandomAnimIdle();
}

void EnemyAnimationController::Trigger(const char* name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void EnemyAnimationController::Speed(float value) {
  if (engine::Animator* a = anim.Get()) a->SetSpeed(value);
}

void EnemyAnimationController::PlayerAnimAttack(const std::string& animName, bool isTrigger) {
  onAttack = true;
  engine::Animator* a = anim.Get();
  if (a == nullptr) return;
  if (isTrigger) {
    a->SetTrigger(animName);
  } else {
    // Rebinding first clears the animator's current state, so the clip starts from a fresh pose at
    // time 0 even if it was already playing.
    a->Rebind();
    a->Play(animName, -1, 0);
  }
}

void EnemyAnimationController::PlayAnimFail() { Trigger("fail"); }
void EnemyAnimationController::PlayAnimStandUp() { Trigger("standup"); }
void EnemyAnimationController::PlayAnimDie() { Trigger("die"); }

void EnemyAnimationController::EndIdle() {
  // Undoes the 0.3 speed of the rifle alerts or the 0 of ShieldIdle, which would otherwise carry
  // over into the idle clip.
  Speed(1);
  // Must come before RandomAnimIdle, which returns at once while the flag is up.
  onAttack = false;
  Trigger("idle1");
  RandomAnimIdle();
}

void EnemyAnimationController::RandomAnimIdle() {
  if (onAttack) return;
  const float delay = engine::Random::Range(3.0f, 6.0f);
  const int index = engine::Random::RangeInt(2, 4);
  idleRoutine = StartRoutine(IdleVariation(delay, index));
}

// Fires a single trigger and ends; an index of 3 sets "idle3".
engine::Routine EnemyAnimationController::IdleVariation(float delay, int index) {
  co_await engine::WaitSeconds(delay);
  Trigger(("idle" + std::to_string(index)).c_str());
}

void EnemyAnimationController::ShieldMove() {
  Trigger("shield_walk");
  Speed(1);
}
void EnemyAnimationController::ShieldMoveBack() {
  Trigger("shield_walk_back");
  Speed(1);
}
void EnemyAnimationController::ShieldTurnBack() {
  Trigger("shield_180");
  Speed(1);
}
void EnemyAnimationController::ShieldIdle() { Speed(0); }
void EnemyAnimationController::ReturnSpeed() { Speed(1); }

void EnemyAnimationController::OnShiledBack() {
  if (engine::Transform* parent = transform().parent()) {
    // Negating z turns the model to face the other way, so a scale of (1, 1, 1) becomes (1, 1,
    // -1); x and y are forced to 1.
    parent->SetLocalScale({1, 1, -parent->localScale().z});
  }
  ShieldMove();
}

void EnemyAnimationController::RifleIdle() { Trigger("rifle_idle"); }
void EnemyAnimationController::RifledMove() {
  Trigger("rifle_walk");
  Speed(1);
}
void EnemyAnimationController::RifleMoveBack() {
  Trigger("rifle_walk_back");
  Speed(1);
}
void EnemyAnimationController::RifleAlert() {
  Speed(0.3f);
  Trigger("rifle_alert");
}
void EnemyAnimationController::RifleAlert2() {
  Speed(0.3f);
  Trigger("rifle_alert2");
}
void EnemyAnimationController::SetSpeedAnim(float value) { Speed(value); }

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::EnemyAnimationController)
