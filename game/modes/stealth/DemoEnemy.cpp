/*
 * Moves an object along x in physics steps and, each frame, sets its child cone's status from what
 * the cone sees.
 */
#include "modes/stealth/DemoEnemy.h"

#include "modes/stealth/LineOfSight.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace Vantor::Stealth {

void DemoEnemy::Describe(engine::TypeBuilder<DemoEnemy>& t) {
  t.Field("_movementSpeed", &DemoEnemy::_movementSpeed);
}

void DemoEnemy::OnBegin() { _lineOfSight = gameObject().GetComponentInChildren<LineOfSight>(); }

void DemoEnemy::OnPhysicsTick() {
  engine::Vec3 p = transform().position();
  p.x += _movementSpeed * world().timeSettings().fixedDeltaTime;
  transform().SetPosition(p);
  // Turns round after the step that passed the limit: at speed -5 and a step of 0.02 seconds,
  // -10.05 is followed by -9.95.
  if (p.x < -10 || p.x > 10) _movementSpeed = -_movementSpeed;
}

void DemoEnemy::OnTick() {
  if (LineOfSight* cone = _lineOfSight.Get())
    cone->SetStatus(cone->SeeByTag("Player") ? LineOfSight::Status::Alerted
                                             : LineOfSight::Status::Idle);
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::DemoEnemy)
