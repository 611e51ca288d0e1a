// The hero's moves: the two slides and the flight a release starts, their end, the facing,
// riding movers and falling off.
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "modes/stealth/StealthBoss.h"
#include "scene/Layers.h"
#include "tween/Tweens.h"
#include "ui/Image.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

// Stretches the duration, not the path: a 0.4 second flight takes 1 second.
constexpr float kSlowMoveFactor = 2.5f;
constexpr float kEarlyPoseLead = 0.15f;
constexpr float kShortCeilingFlight = 0.25f;

void TraceMove(const char* kind, float duration) {
  engine::Trace::Emit(
      "hero", {{"what", "move"}, {"kind", kind}, {"duration", engine::Trace::Number(duration)}});
}

}  // namespace

// The action is taken out of the field before it runs, so a second rope end finds nothing to do
// and an action that stores a new move does not lose it.
void PlayerController::OnRopeGoEnd() {
  std::function<void()> action = std::move(moveAction);
  moveAction = nullptr;
  if (action) action();
}

// While isOnHit is set, the choice is kept in cacheLayer but not applied to the object.
void PlayerController::SetMoveLayer(bool moving) {
  if (!isChangeLayer) return;
  cacheLayer = moving ? "PlayerMove" : "Player";
  if (!isOnHit) gameObject().SetLayer(Layer().Of(cacheLayer));
}

// ChooseMove has already fixed the duration and the parent. Only one coordinate is tweened: a
// floor slide from x 1 to x 4 leaves y as it was.
void PlayerController::SlideAlong(bool alongX, float t) {
  isFail = false;
  animController->OffRope();
  animController->RopePullBack(t, enemyTarget.Get());
  SetMoveLayer(true);
  isMove = true;
  if (!isBot) TraceMove("slide", t);
  if (endPvp || !playerCheck) return;
  const Vec3 spot = playerCheck->transform().localPosition();
  auto tween = alongX ? engine::Tweens::LocalMoveX(transform(), spot.x, t)
                      : engine::Tweens::LocalMoveY(transform(), spot.y, t);
  tween.SetEase(engine::Ease::Linear).OnComplete([this] { AfterSlide(); });
}

void PlayerController::AfterSlide() {
  // The tween can finish after the game has ended; the final pose and layer are then left alone.
  if (isGameOver) return;
  CreateEffectSoundWave();
  PlayAnimIdle();
  SetMoveLayer(false);
  isMove = false;
}

void PlayerController::Fly(float t) {
  RotatePlayer();
  SetMoveLayer(true);
  isMove = true;
  animController->RopePullBack(t, enemyTarget.Get());

  bool skipSwing = false;
  // A floor or ceiling landing starts its rest pose before touchdown: a 0.5 second flight starts
  // it after 0.35 seconds. Walls get no early pose.
  if (nextState == IDLE_STATE::CELING || nextState == IDLE_STATE::GROUND) {
    int pose = nextState == IDLE_STATE::CELING ? 3 : 1;
    StopRoutine(quickAnimCoroutine);
    quickAnimCoroutine = StartRoutine(QuickAnim(t - kEarlyPoseLead, pose));
    // At 0.2 seconds the ceiling pose is due after 0.05 seconds, which leaves a swing no time to
    // show.
    skipSwing = nextState == IDLE_STATE::CELING && t < kShortCeilingFlight;
  }
  isFail = false;
  // The hero counts as airborne until the tween completes; nextState carries the landing surface
  // meanwhile.
  idleState = IDLE_STATE::AIR;
  if (isSlowMove) t *= kSlowMoveFactor;
  if (!isBot) TraceMove("fly", t);

  if (!endPvp && playerCheck) {
    if (Stealth::StealthBoss::Instance()) SetRadiusRig(COLLIDER_TYPE::AIR);
    engine::Tweens::LocalMove(transform(), playerCheck->transform().localPosition(), t)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
          if (isGameOver) return;
          CreateEffectSoundWave();
          SetMoveLayer(false);
          isMove = false;
          // This must come before EndMove. With a rock or switch as target, PlayAnimIdle copies
          // idleState into nextState, and a leftover AIR would replace the surface.
          idleState = nextState;
          EndMove(true, true);
          if (idleState == IDLE_STATE::GROUND) {
            cachePos = transform().position();
            cacheLastTarget = targetObject;
            cacheIdle = idleState;
          }
        });
  }
  if (enemyTarget)
    PlayAnimAttack();
  else if (!skipSwing)
    animController->PlayAnimSwing(static_cast<int>(rotState), true);
}

// Fly keeps the handle in quickAnimCoroutine so that a press or release can cancel the pose. The
// controller is tested after the wait because the model may have been replaced by then.
engine::Routine PlayerController::QuickAnim(float delay, int pose) {
  co_await engine::WaitSeconds(delay);
  if (animController) animController->PlayAnimIdle(pose);
}

// Contact landings pass setLast as false: they have stored lastTarget themselves and cleared
// targetObject, so copying it here would erase the record.
void PlayerController::EndMove(bool isRotate, bool setLast) {
  if (idleState == IDLE_STATE::TURN_BACK) return;
  checkCollision = false;
  SetVelocity({});
  SetGravity(false);
  SetMoveLayer(false);
  isMove = false;
  if (setLast) lastTarget = targetObject;
  // isFail may be cleared only after this call. A falling hero still in SEE_AIR would otherwise
  // get the air pose and keep that state.
  PlayAnimIdle();
  if (isRotate) RotatePlayer();
  isFail = false;
  if (!isBot) TraceLanding();
}

void PlayerController::ApplyFacing(float facing) {
  transform().SetLocalScale({1, 1, facing});
  if (imgHp) {
    if (engine::Transform* bar = imgHp->transform().parent())
      bar->SetLocalScale({0.01f * facing, 0.01f, 0.01f});
  }
}

// A false isRotPlayer skips exactly one call and re-arms itself. Otherwise facing 1 with zRotate
// 100 flips to -1, facing -1 with 200 flips to 1, and exactly 180 changes nothing.
void PlayerController::RotatePlayer() {
  if (!isRotPlayer) {
    isRotPlayer = true;
    return;
  }
  float facing = Facing();
  bool flip = (facing > 0 && zRotate < 180) || (facing < 0 && zRotate > 180);
  if (flip) {
    facing = -facing;
    if (animController) {
      if (engine::Transform* guide = animController->direction.Get()) {
        Vec3 e = guide->localEulerAngles();
        guide->SetLocalEulerAngles({e.x, e.y, -e.z});
      }
    }
  }
  ApplyFacing(facing);
}

void PlayerController::SetParent() {
  PlayerCheck* probe = playerCheck.Get();
  if (probe && probe->isMover && probe->mover) {
    // The probe goes first, because the hero then takes the probe's parent. Both end up under the
    // mover, so the local target used by the tweens moves with it.
    probe->transform().SetParent(probe->mover.Get(), true);
    transform().SetParent(probe->transform().parent(), true);
  } else {
    transform().SetParent(cacheParent.Get(), true);
  }
}

// With isFail set, CollisionEvent accepts a floor the hero did not aim at. EndMove clears the flag
// on landing.
void PlayerController::Failing() {
  isFail = true;
  SetVelocity({0, GameData::VelocityFail(), 0});
}

}  // namespace Vantor::Controller
