// The hero's press, release, rest and frame step.
#include <algorithm>
#include <cmath>

#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "foundation/GameData.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "tween/Tweens.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

// A release counts as a tap only below this pointer travel and below the hover time; a longer hold
// or a wider drag shoots.
constexpr float kTapPixels = 5;
constexpr float kClickShift = 30;
constexpr float kSinkSpeed = 4;
// Counted in real seconds, so slowed time does not delay its own recovery.
constexpr float kWatchdogSeconds = 2;

Vec3 PointerPosition() {
  engine::Vec2 p = engine::Input::pointerPosition();
  return {p.x, p.y, 0};
}

bool IsRockOrSwitch(const engine::Transform* t) {
  return t && (t->gameObject().CompareTag("Rock") || t->gameObject().CompareTag("Switch"));
}

}  // namespace

// A press on a surface only starts aiming. A press during a flight also stops the tween and hands
// the hero to the physics body in slow motion, until a release or the countdown in OnTick.
void PlayerController::OnInputDown() {
  if (!ModelLoaded() || isGameOver || isWin || !isStart || isPull) return;
  StopRoutine(performCoroutine);
  StopRoutine(quickAnimCoroutine);

  isInputDown = true;
  countTimeHover = 0;
  animController->OffRope();
  animController->OffActionRope();
  engine::Tweens::Kill(transform());

  if (actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE) {
    animController->PlayAnimSee(static_cast<int>(idleState));
    actionState = ACTION_STATE::SEE;
  } else {
    CreateEffectSoundWave();
    SetGravity(true);
    // The flight was a tween, so the body may have no speed of its own. The direction saved by
    // ChooseMove keeps the hero drifting along its path.
    if (Velocity().SqrLength() < 1e-10f) SetVelocity(direction * GameData::MoveSpeed());
    SetTimeScale(GameData::SlowingFactor());
    countTimeSlowmotion = GameData::TimeSlowmotionWhenFly();
    animController->PlayAnimSee(static_cast<int>(IDLE_STATE::AIR));
    actionState = ACTION_STATE::SEE_AIR;
  }
  animController->ActiveArrow(true);

  if (!isBot) {
    // Two points are kept: posClick is shifted against the facing, so pointer x 400 with facing 1
    // gives 370, while checkClick stays raw for the tap test on release.
    posClick = PointerPosition() + Vec3(-kClickShift * Facing(), 0, 0);
    checkClick = PointerPosition();
  }
}

// Time scale, gravity and velocity are restored before the choice between resting and shooting, so
// each later exit leaves time at normal speed.
void PlayerController::OnInputUp() {
  if (!ModelLoaded() || isGameOver || isWin || !canControl || !isStart) return;
  StopRoutine(quickAnimCoroutine);
  isInputDown = false;
  SetTimeScale(1);
  countTimeSlowmotion = 0;
  SetGravity(false);
  SetVelocity({});
  checkCollision = true;

  // Tested this late on purpose of order: a pull blocks the shot, but slow motion has already been
  // ended.
  if (isPull) return;
  if (!targetObject) {
    RestWithoutShot();
    return;
  }
  if (countTimeHover < GameData::TimeHoverNoFly() &&
      Vec3::Distance(PointerPosition(), checkClick) < kTapPixels) {
    RestWithoutShot();
    return;
  }

  // The move must be stored before the rope is sent, because OnRopeGoEnd runs whatever moveAction
  // holds when the rope arrives.
  moveAction = ChooseMove();
  // A rock or a switch is struck without the web.
  animController->SetRopeEndPoint(hitPoint, idleState, !IsRockOrSwitch(targetObject.Get()));
}

// State, parent and duration are settled now; the returned function holds only what waits for the
// rope. Aiming again at the surface the hero rests on gives a slide, another surface a flight.
std::function<void()> PlayerController::ChooseMove() {
  if (targetObject->gameObject().CompareTag("Rock")) return [this] { RockAction(); };
  if (targetObject->gameObject().CompareTag("Switch")) return [this] { SwitchAction(); };

  PlayerCheck* probe = playerCheck.Get();
  Vec3 here = transform().position();
  Vec3 spot = probe ? probe->transform().position() : here;
  bool resting = actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE;
  if (targetObject == lastTarget && resting) {
    if (idleState == IDLE_STATE::GROUND || idleState == IDLE_STATE::CELING ||
        idleState == IDLE_STATE::WALL) {
      bool alongWall = idleState == IDLE_STATE::WALL;
      // A slide is timed by its single axis: with offsets of 3 in x and 4 in y, a floor slide
      // counts 3 and a wall slide 4.
      float distance = alongWall ? std::fabs(spot.y - here.y) : std::fabs(spot.x - here.x);
      float t = MoveDuration(distance, GameData::SpeedMoveOnPlane());
      actionState = ACTION_STATE::IDLE;
      RotatePlayer();
      if (alongWall) {
        SetParent();
        animController->PlayAnimSwing(static_cast<int>(rotState), true);
      } else {
        animController->PlayAnimSwing(1, true);
        SetParent();
      }
      if (enemyTarget) PlayAnimAttack();
      return [this, t, alongWall] { SlideAlong(!alongWall, t); };
    }
    if (!enemyTarget) PlayAnimIdle();
  }
  actionState = ACTION_STATE::FLY;
  float distance = Vec3::Distance(spot, here);
  engine::Tweens::Kill(transform());
  checkCollision = false;
  // The guard avoids dividing by zero when the spot is where the hero stands. From (0, 0) to (3,
  // 4) the distance is 5 and the direction (0.6, 0.8).
  direction = distance < 1e-5f ? Vec3() : (spot - here) / distance;
  float t = MoveDuration(distance, GameData::MoveSpeed());
  SetParent();
  return [this, t] { Fly(t); };
}

void PlayerController::RestWithoutShot() {
  const bool onSurface = idleState == IDLE_STATE::GROUND || idleState == IDLE_STATE::WALL ||
                         idleState == IDLE_STATE::CELING;
  const bool resting = actionState == ACTION_STATE::IDLE || actionState == ACTION_STATE::SEE;
  if (resting && onSurface) {
    // The aim may have pointed nextState at another surface; the hero has not left its own.
    SetVelocity({});
    actionState = ACTION_STATE::IDLE;
    animController->PlayAnimIdle(static_cast<int>(idleState));
    SetRadiusRig(COLLIDER_TYPE::NORMAL);
    return;
  }
  // During a midair aim this plays the air pose and returns early, so actionState is still SEE_AIR
  // for the test below.
  PlayAnimIdle();
  if (actionState != ACTION_STATE::SEE_AIR) return;
  // The press stopped the flight, and the release stopped the body: left so, the hero would
  // hang in mid-air. It falls to the next floor instead, the one it took off from included.
  lastTarget.Reset();
  // Has to follow PlayAnimIdle, which zeroes the velocity and would cancel the fall.
  Failing();
}

// Beyond the time limit the duration stops growing, so longer moves run faster than the given
// speed.
float PlayerController::MoveDuration(float distance, float speed) {
  return std::min(distance / speed, GameData::TimeMaxCharacterMove());
}

void PlayerController::PlayAnimIdle() {
  SetVelocity({});
  // An aim in midair keeps its state; a fall does not, so that landing can bring the hero to rest.
  if (!isFail && actionState == ACTION_STATE::SEE_AIR) {
    if (animController) animController->PlayAnimIdle(static_cast<int>(IDLE_STATE::AIR));
    return;
  }
  actionState = ACTION_STATE::IDLE;
  // A rock or switch is struck from where the hero is, so the current surface wins over the aimed
  // one. Otherwise the hero takes the surface it was heading for.
  if (IsRockOrSwitch(targetObject.Get()))
    nextState = idleState;
  else
    idleState = nextState;
  if (animController) animController->PlayAnimIdle(static_cast<int>(idleState));
  SetRadiusRig(COLLIDER_TYPE::NORMAL);
}

void PlayerController::OnTick() {
  const float realDelta = world().unscaledDeltaTime();
  // Runs ahead of the guards below, so slowed time also ends when the game is over or control is
  // off.
  if (timeScale != 1) {
    countTimeCheckTimeScale += realDelta;
    if (countTimeCheckTimeScale >= kWatchdogSeconds) {
      SetTimeScale(1);
      countTimeCheckTimeScale = 0;
    }
  }
  if (timeCheckStay > 0) timeCheckStay -= world().deltaTime();
  CheckGrayMar();

  if (!ModelLoaded() || isGameOver || endPvp || !isStart || isWin || !canControl) return;
  if (isInputDown) countTimeHover += realDelta;

  // Removes leftover drift at rest, but spares a fall and a midair aim, which need their velocity.
  if ((idleState == IDLE_STATE::GROUND || idleState == IDLE_STATE::CELING) &&
      countTimeSlowmotion <= 0 && !isFail)
    SetVelocity({});
  if (Velocity().z > 0) SetVelocity({});

  if (countTimeSlowmotion > 0) {
    countTimeSlowmotion -= realDelta;
    // Happens once per countdown, since the outer test fails from the next frame on. The hero then
    // sinks steadily, without gravity, until release.
    if (countTimeSlowmotion <= 0) {
      SetVelocity({0, -kSinkSpeed, 0});
      SetGravity(false);
    }
  }

  // While aiming, the strike look-ahead is reached only with the pointer held and UpdateAim
  // returning true.
  if (actionState == ACTION_STATE::SEE || actionState == ACTION_STATE::SEE_AIR) {
    if (!isInputDown) return;
    if (!UpdateAim()) return;
  }
  if (gameObject().layer() == Layer().playerMove) UpdateStrikeLookAhead();
}

}  // namespace Vantor::Controller
