/*
 * Connects a collider component to its world's PhysicsWorld: activation adds it, deactivation
 * removes it, and setters report changes in between. A negative slot_ means there is no record
 * there, so queries then fall back to null or the given point.
 */
#include "physics/Collider.h"

#include "physics/PhysicsSettings.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// The defaults are read at construction, so changing the settings later leaves existing colliders
// as they are.
Collider::Collider()
    : friction_(PhysicsSettings::defaultFriction()), bounce_(PhysicsSettings::defaultBounce()) {}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &Collider::center_)
      .Field("friction", &Collider::friction_)
      .Field("bounce", &Collider::bounce_);
}

void Collider::OnActivate() { PhysicsWorld::Of(world()).AddCollider(*this); }

void Collider::OnDeactivate() {
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (slot_ < 0) return;
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool on) {
  // Setting the same value again must not trigger a rebuild.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  ShapeChanged();
}

void Collider::SetSurface(float friction, float bounce) {
  friction_ = friction;
  bounce_ = bounce;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (slot_ < 0) return nullptr;
  PhysicsWorld* p = world().GetSystem<PhysicsWorld>();
  return p ? p->OwnerOf(*this) : nullptr;
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
  if (slot_ < 0) return point;
  PhysicsWorld* p = world().GetSystem<PhysicsWorld>();
  return p ? p->ClosestPoint(point, *this) : point;
}

ENGINE_COMPONENT(Collider)

}  // namespace engine
