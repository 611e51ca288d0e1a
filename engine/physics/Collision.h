// What a collision callback is told about the other side of a touching pair.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point;            // in the play plane, at the receiving collider's z
  Vec3 normal;           // unit, pointing from the other collider towards the receiver
  float separation = 0;  // negative while the shapes overlap
};

// Holds handles, so a collision kept for later reads as empty once the other side is gone.
struct Collision {
  Handle<Collider> otherCollider;
  Handle<Rigidbody> otherRigidbody;  // empty for scenery
  Handle<GameObject> otherObject;    // the other body's object (the collider's own for scenery)
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;  // the other side's velocity minus the receiver's

  Collider* collider() const;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(i); }
};

}  // namespace engine
