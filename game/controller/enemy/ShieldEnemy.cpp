/*
 * Walks the bearer between two markers with one movement tween per leg. A finished leg calls Turn,
 * which flips isMoveRight, switches the walk clip and, after a pause, lets Move start the next
 * leg. Sighting the hero kills the tween, and PlayerExit starts a leg again. Step watches the
 * hero's distance while engaged and runs the grey fade after death. The killing strike releases
 * the shield, which then lives apart from the body.
 */
#include "controller/enemy/ShieldEnemy.h"

#include <algorithm>
#include <cmath>

#include "controller/enemy/EnemyAnimationController.h"
#include "controller/hero/PlayerController.h"
#include "core/Ease.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

void ShieldEnemy::Describe(engine::TypeBuilder<ShieldEnemy>& t) {
  t.Base<EnemyController>()
      .Field("leftLimit", &ShieldEnemy::leftLimit)
      .Field("rightLimit", &ShieldEnemy::rightLimit)
      .Field("shield", &ShieldEnemy::shield)
      .Field("VELOCITY", &ShieldEnemy::VELOCITY)
      .Field("isMoveRight", &ShieldEnemy::isMoveRight)
      .Field("glassGray", &ShieldEnemy::glassGray);
}

void ShieldEnemy::StartUp() {
  // The markers stay where the room put them while the bearer walks.
  for (auto* limit : {leftLimit.Get(), rightLimit.Get()})
    if (limit) limit->SetParent(nullptr, true);
  EnemyController::StartUp();
  Move();
  PlayWalk(isMoveRight);
  if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>())
    capsule->SetIsTrigger(true);
  if (engine::Transform* s = shield.Get()) {
    if (auto* slab = s->gameObject().GetComponent<engine::MeshCollider>()) slab->SetEnabled(true);
    if (auto* box = s->gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  }
}

void ShieldEnemy::PlayWalk(bool movingRight) {
  if (EnemyAnimationController* animation = animController.Get()) {
    if (movingRight)
      animation->ShieldMove();
    else
      animation->ShieldMoveBack();
  }
}

// Starts a leg from wherever the bearer stands, so it serves the first leg, the one after a turn
// and the one after losing the hero. Cancelling the pending pause first keeps a second leg from
// starting on top of this one.
void ShieldEnemy::Move() {
  StopRoutine(restartMove);
  // One facing all patrol long: the bearer walks backwards to the left.
  const float s = scaleFactor;
  transform().SetLocalScale({s, s, s});
  engine::Transform* marker = isMoveRight ? rightLimit.Get() : leftLimit.Get();
  // The negated comparison also turns away a NaN speed, so the division below never sees zero, a
  // negative number or NaN.
  if (!marker || !(VELOCITY > 0)) return;
  const float target = marker->position().x;
  // From x 2 to a marker at x 5 at 0.5 units a second the leg lasts 6 seconds. A leg of 0.4 units
  // would last 0.8 and is stretched to 2.
  const float seconds =
      std::max(std::abs(target - transform().position().x) / VELOCITY, kMinLegSeconds);
  // The callback holds a handle instead of a raw pointer, because the bearer may be gone when the
  // leg ends.
  engine::Handle<ShieldEnemy> self(this);
  engine::Tweens::MoveX(transform(), target, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (ShieldEnemy* bearer = self.Get()) bearer->Turn();
      });
}

void ShieldEnemy::Turn() {
  const bool wasRight = isMoveRight;
  isMoveRight = !isMoveRight;
  // The walk clip changes at once, while the body moves only after the pause. The argument equals
  // the new isMoveRight.
  PlayWalk(!wasRight);
  if (gameObject().activeInHierarchy()) restartMove = StartRoutine(MoveAfterPause());
}

engine::Routine ShieldEnemy::MoveAfterPause() {
  co_await engine::WaitSeconds(kTurnPause);
  Move();
}

void ShieldEnemy::ChangeDirectionMove() {
  // The running leg and any waiting pause go first; otherwise the old leg could go on beside the
  // turn and later trigger a turn of its own.
  engine::Tweens::Kill(transform());
  StopRoutine(restartMove);
  Turn();
}

void ShieldEnemy::SeePlayer(engine::Transform& playerTransform) {
  EnemyController::SeePlayer(playerTransform);
  engine::Tweens::Kill(transform());
  if (EnemyAnimationController* animation = animController.Get()) animation->ShieldIdle();
}

void ShieldEnemy::PlayerExit() {
  EnemyController::PlayerExit();
  if (EnemyAnimationController* animation = animController.Get()) animation->ReturnSpeed();
  // isMoveRight is not touched here, so the bearer heads for the marker it has ahead, with the
  // leg's time worked out anew.
  Move();
}

void ShieldEnemy::Step() {
  // Patrols from the start: no waiting for play to begin, and it never attacks.
  if (state == 0 && isAlive) CheckFail();
  if (state > 0 && isAlive) {
    PlayerController* hero = PlayerController::Instance.Get();
    if (!hero) return;
    const engine::Vec3 here = transform().position(), there = hero->transform().position();
    // Distance ends the engagement as well as the sight trigger does, and returning here skips the
    // facing update for that frame.
    if ((there - here).Length() > distanceSee) {
      PlayerExit();
      return;
    }
    countTime += world().deltaTime();
    if (countTime >= kFaceEvery) {
      countTime = 0;
      const float s = scaleFactor;
      transform().SetLocalScale((there.x > here.x) == isMoveRight ? engine::Vec3{s, s, s}
                                                                  : engine::Vec3{s, s, -s});
    }
  }
  if (!isAlive) StepGreyFade();
}

void ShieldEnemy::OnHit(engine::Vec3 direction, bool isPlayer) {
  // A second touch (the hero again, a weight resting on the body) must not stop the death
  // sequence the first one started.
  if (!isAlive) return;
  // Runs before the base strike, so that a routine started by the strike is not stopped together
  // with the patrol's pause.
  StopAllRoutines();
  EnemyController::OnHit(direction, isPlayer);
  ReleaseShield(direction);
}

void ShieldEnemy::ReleaseShield(engine::Vec3 direction) {
  engine::Transform* s = shield.Get();
  // The flag makes the release happen once; a bearer without a shield leaves it unset.
  if (shieldReleased_ || !s) return;
  shieldReleased_ = true;
  s->SetParent(nullptr, true);
  engine::GameObject& piece = s->gameObject();
  piece.SetLayer(engine::Layers::NameToLayer("EnemyDie"));
  // The box goes off and the mesh collider stops being a trigger, so the loose piece can rest on
  // things.
  if (auto* box = piece.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (auto* slab = piece.GetComponent<engine::MeshCollider>()) slab->SetIsTrigger(false);
  if (auto* renderer = piece.GetComponent<engine::MeshRenderer>(); renderer && glassGray) {
    auto current = renderer->sharedMaterials.empty() ? nullptr : renderer->sharedMaterials[0];
    // Keeps the first material and puts the grey glass in the second slot, dropping any further
    // ones.
    renderer->sharedMaterials = {current, glassGray};
  }
  auto* body = piece.GetComponent<engine::Rigidbody>();
  if (!body) body = piece.AddComponent<engine::Rigidbody>();
  // The push goes against the strike's x: direction.x of 1 gives (-60, 100, 0), and a zero
  // direction only lifts the shield.
  body->AddForce({-60 * direction.x, 100, 0}, engine::ForceMode::Force);
}

void ShieldEnemy::OnDeactivate() {
  EnemyController::OnDeactivate();
  // A released shield is no longer a child, so switching off the bearer alone would leave it in
  // the room.
  if (engine::Transform* s = shield.Get()) s->gameObject().SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::ShieldEnemy)
