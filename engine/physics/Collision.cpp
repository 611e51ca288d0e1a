/*
 * Resolves a Collision's stored handles to pointers on every call, so callers should test for null
 * each time instead of keeping the pointer.
 */
#include "physics/Collision.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/Transform.h"

namespace engine {

Collider* Collision::collider() const { return otherCollider.Get(); }
Rigidbody* Collision::rigidbody() const { return otherRigidbody.Get(); }
GameObject* Collision::gameObject() const { return otherObject.Get(); }

Transform* Collision::transform() const {
  GameObject* o = otherObject.Get();
  return o ? &o->transform() : nullptr;
}

}  // namespace engine
