// Base of every collider: the shape a component gives its object in the play plane, the
// trigger flag and the surface. It belongs to the nearest rigid body at or above its object;
// with none it is static scenery.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "physics/PlaneShape.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  // Takes effect at once: touching pairs end and trigger pairs begin at the next step.
  void SetIsTrigger(bool on);
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);
  float friction() const { return friction_; }
  float bounce() const { return bounce_; }
  void SetSurface(float friction, float bounce);

  // The body this collider moves with, or nullptr for scenery (or while switched off).
  Rigidbody* attachedRigidbody() const;
  // The point of this collider nearest to `point` (the point itself when inside, or when the
  // collider is switched off); z is the point's.
  Vec3 ClosestPoint(Vec3 point) const;

  // The outline in world coordinates of the play plane, from the current transform.
  virtual void BuildPlaneShapes(std::vector<PlaneShape>& out) const = 0;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  Collider();
  void OnActivate() override;
  void OnDeactivate() override;
  // Shape parameters changed: rebuild now if live.
  void ShapeChanged();

  Vec3 center_;
  bool isTrigger_ = false;
  float friction_;
  float bounce_;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;  // record in the physics world while live
};

}  // namespace engine
