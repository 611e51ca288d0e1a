// The hero's aim: the aim angle and its class, the surface and strike rays, and the strike
// look-ahead that slows time just before a hit.
#include <cmath>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "controller/enemy/ShieldEnemy.h"
#include "controller/enemy/ThrowEnemy.h"
#include "foundation/GameData.h"
#include "math/Quat.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "scene/Input.h"

namespace Vantor::Controller {

using engine::Vec3;

namespace {

bool HasTag(const engine::GameObject& o, std::initializer_list<std::string_view> tags) {
  for (std::string_view t : tags)
    if (o.CompareTag(t)) return true;
  return false;
}

bool HoldsBarrel(const engine::GameObject& o) {
  const ThrowEnemy* thrower = o.GetComponent<ThrowEnemy>();
  return thrower && thrower->isHasBarriel && thrower->barriel;
}

}  // namespace

// Classes are symmetric around 0 and tested from narrow to wide, so the order matters. 45 and 315
// both give DIAGOL; exactly 10 fails the strict first test and is DIAGOL too, while exactly 120 is
// DOWN.
ROTATE_STATE PlayerController::RotateStateOf(float angle) {
  if (angle < 10 || angle > 350) return ROTATE_STATE::TOP;
  if (angle < 50 || angle > 310) return ROTATE_STATE::DIAGOL;
  if (angle < 120 || angle > 240) return ROTATE_STATE::HORIZONTAL;
  return ROTATE_STATE::DOWN;
}

// Returns true once the strike ray has been evaluated, even if it struck nothing. It returns false
// when the surface ray ends on a rock, a switch or a surface the hero cannot attach to, or when
// the strike ray meets an enemy holding a barrel.
bool PlayerController::UpdateAim() {
  if (!isBot) {
    engine::Vec2 p = engine::Input::pointerPosition();
    Vec3 v = Vec3(p.x, p.y, 0) - posClick;
    float length = v.Length();
    // A pointer still on the click position gives a zero vector instead of a division by almost
    // zero.
    vectorLookAt = length <= 1e-5f ? engine::Vec2{0, 0} : engine::Vec2{v.x / length, v.y / length};
  }

  if (engine::Transform* guide = animController->direction.Get()) {
    guide->SetRotation(
        engine::Quat::LookRotation(Vec3::Forward(), {vectorLookAt.x, vectorLookAt.y, 0}));
    zRotate = guide->localEulerAngles().z;
    if (zRotate < 0) zRotate += 360;
  }
  rotState = RotateStateOf(zRotate);
  // Must run before the rays: it turns the arrow, and the origin and direction below are read from
  // the arrow's markers.
  animController->StartRecord(zRotate);

  const Vec3 origin = animController->GetArrowPos();
  const Vec3 aim = animController->GetDirectorArrow();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, aim, hit, engine::kInfiniteDistance,
                               Layer().surfaceRay)) {
    engine::Transform& surface = hit.collider()->gameObject().transform();
    const engine::GameObject& object = surface.gameObject();
    if (HasTag(object, {"Rock", "Switch"})) {
      targetObject = surface;
      hitPoint = hit.point;
      if (hitTrans) hitTrans->SetPosition(hit.point);
      return false;
    }
    if (!HasTag(object, {"Wall", "Celing", "Ground"})) return false;
    targetObject = surface;
    // The probe costs up to four more rays, so it is repeated only when the hit has moved by at
    // least 0.00001 units (squared, 1e-10).
    if ((hit.point - hitPoint).SqrLength() >= 1e-10f) {
      hitPoint = hit.point;
      if (hitTrans) hitTrans->SetPosition(hit.point);
      if (playerCheck) nextState = playerCheck->OnCheckLimit(hit.point, false);
    }
    if (hitTrans) hitTrans->SetPosition(hit.point);
  }

  // Same line as the surface ray but with the strike mask. A hit replaces hitPoint, so after this
  // the point may lie on a foe rather than on the surface.
  if (!engine::Physics::Raycast(origin, aim, hit, engine::kInfiniteDistance,
                                Layer().strikeRay)) {
    enemyTarget.Reset();
    return true;
  }
  hitPoint = hit.point;
  engine::Transform* struck = hit.transform();
  const engine::GameObject& object = struck->gameObject();
  if (HasTag(object, {"Enemy", "Box"})) {
    if (HoldsBarrel(object)) return false;
    enemyTarget = struck;
  } else if (HasTag(object, {"Rock", "Switch"})) {
    enemyTarget = struck;
  } else {
    enemyTarget.Reset();
  }
  return true;
}

// Casts from each check point along the aim and slows time at the first foe a strike would kill.
// When no point finds one, the tail of the method undoes the slowdown once, with enemyAboutAttack
// as the record that there is something to undo.
void PlayerController::UpdateStrikeLookAhead() {
  engine::Transform* from = animController->direction.Get();
  engine::Transform* to = animController->up.Get();
  if (from && to) {
    // The marker pair is mirrored with the model when the hero faces left; the guide's own
    // up axis (a rotation, which mirroring never changes) points the way the hero aims.
    const Vec3 ahead = from->up() * (to->position() - from->position()).Length();
    for (const auto& point : checkPoint) {
      if (!point) continue;
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(point->position(), ahead, hit,
                                    GameData::DistanCheckAttackEnemy(), Layer().lookAheadRay))
        continue;
      engine::Transform* foe = hit.transform();
      engine::GameObject& object = foe->gameObject();
      if (object.CompareTag("Enemy")) {
        const EnemyController* enemy = object.GetComponent<EnemyController>();
        if (enemy && enemy->isAlive) {
          // Leaves the whole method, not just this check point: the time scale and
          // enemyAboutAttack stay as they are and the remaining points are not tried.
          if (HoldsBarrel(object) || idleState == IDLE_STATE::TURN_BACK ||
              object.GetComponent<ShieldEnemy>())
            return;
          ViewEnemy(*foe);
          SetTimeScale(GameData::SlowKillEnemyFactor());
          enemyAboutAttack = foe;
          return;
        }
      } else if (object.CompareTag("Boss")) {
        const BossController* boss = object.GetComponent<BossController>();
        // A boss gets the slowdown only on its last hit point.
        if (boss && boss->isAlive && boss->hp == 1) {
          SetTimeScale(GameData::SlowKillEnemyFactor());
          enemyAboutAttack = foe;
          return;
        }
      }
    }
  }
  if (!enemyAboutAttack) return;
  const BossController* boss = enemyAboutAttack->gameObject().GetComponent<BossController>();
  if (boss && !boss->isAlive) return;
  // Normal speed is not forced while input is held or the kill slow motion runs; PerformProcess
  // ends the latter itself. The foe is forgotten either way.
  if (!isInputDown && !isShowPerform) SetTimeScale(1);
  enemyAboutAttack.Reset();
}

}  // namespace Vantor::Controller
