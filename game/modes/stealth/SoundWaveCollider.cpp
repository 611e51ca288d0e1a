/*
 * Passes a trigger contact to the guard, searching up the parents so that a collider on a child
 * object counts too.
 */
#include "modes/stealth/SoundWaveCollider.h"

#include "modes/stealth/StealthEnemy.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"

namespace Vantor::Stealth {

void SoundWaveCollider::OnTriggerBegin(engine::Collider& other) {
  if (auto* guard = other.gameObject().GetComponentInParent<StealthEnemy>()) guard->ShowDoubt();
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::SoundWaveCollider)
