/*
 * Turns a solid rock into loose debris: each child's rigid bodies are released, spun and pushed at
 * random. A routine started on the same component later hides the whole rock, and the pieces with
 * it, since they are its children.
 */
#include "view/CrackingRockController.h"

#include "controller/enemy/EnemyController.h"
#include "core/Random.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "view/SwitchOffAfter.h"

namespace Vantor::Controller {

void CrackingRockController::OnBegin() {
  // Only z is replaced, so the rock keeps its placed x and y.
  engine::Vec3 p = transform().localPosition();
  p.z = EnemyController::kPlayDepth;
  transform().SetLocalPosition(p);
}

void CrackingRockController::OnHit() {
  StartRoutine(View::SwitchOffAfter(gameObject(), kHideDelay));
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Clay");
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::GameObject& piece = transform().GetChild(i)->gameObject();
    for (engine::Rigidbody* body : piece.GetComponentsInChildren<engine::Rigidbody>()) {
      // Must come before AddForce, because a kinematic body ignores forces.
      body->SetIsKinematic(false);
      body->transform().SetLocalEulerAngles(
          {float(engine::Random::RangeInt(0, 360)), float(engine::Random::RangeInt(0, 360)), 0});
      body->AddForce({engine::Random::Range(-50, 50), engine::Random::Range(-50, 50), 0});
    }
    if (auto* box = piece.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::CrackingRockController)
