// Landing by contact: the surface rule run on every touch of a floor, wall or ceiling.
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "controller/ReferenceENV.h"
#include "core/Trace.h"
#include "physics/Collider.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

const char* StateName(IDLE_STATE s) {
  switch (s) {
    case IDLE_STATE::GROUND:
      return "GROUND";
    case IDLE_STATE::WALL:
      return "WALL";
    case IDLE_STATE::CELING:
      return "CELING";
    case IDLE_STATE::AIR:
      return "AIR";
    case IDLE_STATE::TURN_BACK:
      return "TURN_BACK";
  }
  return "";
}

}  // namespace

// During a hit or after the game ends, the contact is stored in cacheENV instead of handled; the
// next handled contact clears it.
void PlayerController::OnCollisionBegin(const engine::Collision& collision) {
  if (isGameOver || isOnHit) {
    cacheENV = collision;
    return;
  }
  CollisionEvent(collision);
  // The strike rules look at the tagged object: the collider's own, else its body's.
  engine::GameObject* other = nullptr;
  if (engine::Collider* c = collision.collider()) other = &c->gameObject();
  if ((!other || other->CompareTag("Untagged")) && collision.gameObject())
    other = collision.gameObject();
  if (other) StrikeContact(*other);
}

// Repeats the surface rule, so a touch refused while the pointer was down can still land the hero
// after release.
void PlayerController::OnCollisionStay(const engine::Collision& collision) {
  if (isGameOver || isOnHit) {
    cacheENV = collision;
    return;
  }
  CollisionEvent(collision);
}

// A touch counts if the surface was aimed at, or if the hero is falling or being turned back. Each
// surface branch then decides by tag whether nextState allows the landing.
void PlayerController::CollisionEvent(const engine::Collision& collision) {
  cacheENV.reset();
  engine::Collider* collider = collision.collider();
  if (!collider) return;
  engine::Transform& touched = collider->gameObject().transform();
  const bool turnBack = idleState == IDLE_STATE::TURN_BACK;
  const bool aimedAt = !isInputDown && targetObject.Get() == &touched;
  if (!aimedAt && !isFail && !turnBack) return;
  // The surface already recorded is ignored; without this, lasting contact would land the hero
  // again on each step.
  if (lastTarget.Get() == &touched) return;

  engine::GameObject& surface = touched.gameObject();
  // The rest that EndMove plays takes nextState, which a fall or a knock-back left pointing
  // at the last aimed surface; the surface touched is the one the hero rests on.
  auto attachHere = [this](IDLE_STATE state) {
    idleState = nextState = state;
    // The limit check comes first because the hero is then placed wherever the probe stands.
    if (playerCheck) {
      playerCheck->OnCheckLimit(transform().position(), false);
      transform().SetPosition(playerCheck->transform().position());
    }
    // The false keeps the lastTarget set by the branch; targetObject is already empty here.
    EndMove(true, false);
  };

  if (surface.CompareTag("Ground")) {
    lastTarget = touched;
    targetObject.Reset();
    // Only the floor also accepts a fall: a falling hero whose nextState is still WALL lands here,
    // while walls and ceilings turn it down unless they match nextState.
    if (nextState != IDLE_STATE::GROUND && !turnBack && !isFail) return;
    attachHere(IDLE_STATE::GROUND);
    // Read after attachHere, so the snapped position is remembered, not the point of contact.
    cachePos = transform().position();
    cacheIdle = IDLE_STATE::GROUND;
    cacheLastTarget = touched;
  } else if (surface.CompareTag("Wall")) {
    lastTarget = touched;
    targetObject.Reset();
    if (nextState != IDLE_STATE::WALL && !turnBack) return;
    const ReferenceENV* env = surface.GetComponent<ReferenceENV>();
    const bool right = env && env->envType == ENV_TYPE::WALL_RIGHT;
    // The angle must agree with the facing set below. 200 goes with 1 and 100 with -1, so the
    // RotatePlayer call inside EndMove does not flip the hero back. A wall without ReferenceENV is
    // treated like the 100 case.
    zRotate = right ? 200.0f : 100.0f;
    ApplyFacing(right ? 1.0f : -1.0f);
    EndMove(true, false);
  } else if (surface.CompareTag("Celing")) {
    lastTarget = touched;
    targetObject.Reset();
    if (nextState != IDLE_STATE::CELING && !turnBack) return;
    attachHere(IDLE_STATE::CELING);
  }
}

// EndMove calls this last, once PlayAnimIdle has settled idleState, so the trace names the final
// surface.
void PlayerController::TraceLanding() {
  Vec3 p = transform().position();
  engine::Trace::Emit(
      "hero",
      {{"what", "land"},
       {"state", StateName(idleState)},
       {"pos",
        {engine::Trace::Number(p.x), engine::Trace::Number(p.y), engine::Trace::Number(p.z)}}});
}

}  // namespace Vantor::Controller
