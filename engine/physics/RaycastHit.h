// One ray cast result.
#pragma once

#include "math/Vec.h"
#include "scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Holds handles, so a hit kept across frames reads as empty once its collider is gone.
struct RaycastHit {
  Vec3 point;          // on the collider's outline, at the ray origin's z
  Vec3 normal;         // unit, in the play plane
  float distance = 0;  // from the origin, measured in the play plane
  Handle<Collider> hitCollider;
  Handle<Rigidbody> hitRigidbody;  // empty for scenery
  Handle<Transform> hitTransform;  // the body's object (the collider's own for scenery)

  Collider* collider() const;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
