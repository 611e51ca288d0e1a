/*
 * Looks the stored handles up on each call, so a kept hit never relies on an old pointer.
 */
#include "physics/RaycastHit.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/Transform.h"

namespace engine {

Collider* RaycastHit::collider() const { return hitCollider.Get(); }
Rigidbody* RaycastHit::rigidbody() const { return hitRigidbody.Get(); }
Transform* RaycastHit::transform() const { return hitTransform.Get(); }

}  // namespace engine
