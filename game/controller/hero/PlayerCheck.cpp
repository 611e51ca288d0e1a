/*
 * Turns an aimed point into the spot and resting state the hero takes there. OnCheckLimit moves
 * the probe to the point and casts four short rays in a fixed order: up, down, right, left. Each
 * accepted hit corrects one axis of the probe's position and overwrites the result, so a later ray
 * wins over an earlier one. Accepted hits also pass through CheckMover, which leaves the moving
 * platform in mover and isMover.
 */
#include "controller/hero/PlayerCheck.h"

#include "controller/ReferenceENV.h"
#include "controller/enemy/EnemyController.h"
#include "core/Log.h"
#include "foundation/CONFIG.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "scene/Layers.h"

namespace Vantor {

using Controller::IDLE_STATE;
using engine::Vec3;

namespace {

// The surface marker of an accepted hit, or null when the hit does not qualify.
ReferenceENV* AcceptedSurface(const engine::RaycastHit& hit, std::string_view tag) {
  engine::Collider* collider = hit.collider();
  if (!collider || !collider->gameObject().CompareTag(tag)) return nullptr;
  auto* env = collider->gameObject().GetComponent<ReferenceENV>();
  if (!env || !env->posCheck) {
    engine::Log::Warning("surface '" + collider->gameObject().name +
                         "' has no ReferenceENV with a posCheck; the hero cannot attach to it");
    return nullptr;
  }
  return env;
}

}  // namespace

void PlayerCheck::Describe(engine::TypeBuilder<PlayerCheck>& t) {
  t.Field("ChangeZ", &PlayerCheck::ChangeZ);
}

// Remembered because OnCheckLimit puts the probe back under this parent on every call, wherever it
// has been attached since.
void PlayerCheck::OnCreate() { cacheParent = transform().parent(); }

IDLE_STATE PlayerCheck::OnCheckLimit(Vec3 point, bool /*recheck*/) {
  engine::Transform& probe = transform();
  probe.SetParent(cacheParent.Get(), true);
  probe.SetPosition(point);
  isMover = false;
  mover.Reset();

  if (!surfaceMaskLoaded_) {
    surfaceMask_ = engine::Layers::GetMask({"Default"});
    surfaceMaskLoaded_ = true;
  }
  const uint32_t mask = surfaceMask_;
  IDLE_STATE result = IDLE_STATE::GROUND;
  engine::RaycastHit hit;

  auto accept = [&](ReferenceENV& env, const engine::RaycastHit& h) {
    CheckMover(h.collider()->gameObject().transform(), &env, false);
  };

  // The ray starts 0.3 below the point so that a surface lying exactly at the point is still ahead
  // of it. That leaves a reach of 1.2 above the point.
  if (engine::Physics::Raycast(probe.position() - Vec3(0, 0.3f, 0), Vec3::Up(), hit, 1.5f, mask)) {
    if (ReferenceENV* env = AcceptedSurface(hit, "Celing")) {
      Vec3 p = probe.position();
      probe.SetPosition({p.x, env->posCheck->position().y + CONFIG::POS_CELING, p.z});
      result = IDLE_STATE::CELING;
      accept(*env, hit);
    }
  }
  if (engine::Physics::Raycast(probe.position() + Vec3(0, 0.3f, 0), Vec3::Down(), hit, 1.1f,
                               mask)) {
    if (ReferenceENV* env = AcceptedSurface(hit, "Ground")) {
      Vec3 p = probe.position();
      probe.SetPosition({p.x, env->posCheck->position().y + CONFIG::POS_GROUND, p.z});
      result = IDLE_STATE::GROUND;
      accept(*env, hit);
    }
  }
  // Walls come last, so a corner of floor and wall gives WALL while the height set by the floor
  // hit stays. The reach past the probe is 0.77 - 0.3 = 0.47, and a wall counts only if its
  // envType matches the side the ray looks at.
  if (engine::Physics::Raycast(probe.position() - Vec3(0.3f, 0, 0), Vec3::Right(), hit, 0.77f,
                               mask)) {
    ReferenceENV* env = AcceptedSurface(hit, "Wall");
    if (env && env->envType == ENV_TYPE::WALL_RIGHT) {
      Vec3 p = probe.position();
      probe.SetPosition({env->posCheck->position().x + CONFIG::POS_WALL, p.y, p.z});
      result = IDLE_STATE::WALL;
      accept(*env, hit);
    }
  }
  if (engine::Physics::Raycast(probe.position() + Vec3(0.3f, 0, 0), Vec3::Left(), hit, 0.77f,
                               mask)) {
    ReferenceENV* env = AcceptedSurface(hit, "Wall");
    if (env && env->envType == ENV_TYPE::WALL_LEFT) {
      Vec3 p = probe.position();
      probe.SetPosition({env->posCheck->position().x - CONFIG::POS_WALL, p.y, p.z});
      result = IDLE_STATE::WALL;
      accept(*env, hit);
    }
  }

  // A spot on a moving platform keeps the depth of the aimed point.
  if (ChangeZ && !isMover) {
    Vec3 local = probe.localPosition();
    probe.SetLocalPosition({local.x, local.y, Controller::EnemyController::kPlayDepth});
  }
  return result;
}

// Only ever sets the flag; OnCheckLimit clears it before the rays, so one platform hit among the
// four is enough.
void PlayerCheck::CheckMover(engine::Transform& hit, ReferenceENV* /*env*/, bool /*recheck*/) {
  engine::Transform* parent = hit.parent();
  if (parent && parent->gameObject().CompareTag("Mover")) {
    mover = &hit;
    isMover = true;
  }
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::PlayerCheck)
