/*
 * Adds a hinge to the PhysicsWorld on activation and removes it on deactivation. The setters store
 * their values and then call Remake, which replaces a live joint.
 */
#include "physics/HingeJoint.h"

#include "physics/PhysicsWorld.h"

namespace engine {

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
  t.Field("connectedBody", &HingeJoint::connectedBody_)
      .Field("anchor", &HingeJoint::anchor_)
      .Field("useLimits", &HingeJoint::useLimits_)
      .Field("lowerAngle", &HingeJoint::lowerAngle_)
      .Field("upperAngle", &HingeJoint::upperAngle_)
      .Field("enableCollision", &HingeJoint::enableCollision_);
}

void HingeJoint::OnActivate() { PhysicsWorld::Of(world()).AddJoint(*this); }

void HingeJoint::OnDeactivate() {
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->RemoveJoint(*this);
}

void HingeJoint::Remake() {
  // Without a live joint there is nothing to replace; the fields simply keep the new values.
  if (slot_ < 0) return;
  PhysicsWorld& p = PhysicsWorld::Of(world());
  p.RemoveJoint(*this);
  p.AddJoint(*this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Remake();
}

void HingeJoint::SetAnchor(Vec3 anchor) {
  anchor_ = anchor;
  Remake();
}

void HingeJoint::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
  useLimits_ = use;
  lowerAngle_ = lowerDegrees;
  upperAngle_ = upperDegrees;
  // Called once after all three fields are set, so the joint is never remade with half-updated
  // limits.
  Remake();
}

bool HingeJoint::IsConnected() const {
  PhysicsWorld* p = world().GetSystem<PhysicsWorld>();
  return p && p->JointLive(*this);
}

ENGINE_COMPONENT(HingeJoint)

}  // namespace engine
