// A hinge between this object's body and another (or the world), for ragdoll parts: the two
// turn about the anchor in the play plane, within optional angle limits.
#pragma once

#include "math/Vec.h"
#include "physics/Rigidbody.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class HingeJoint final : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  Vec3 anchor() const { return anchor_; }
  bool useLimits() const { return useLimits_; }
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  // Changes remake a live joint, taking the current poses as the reference for the limits.
  void SetConnectedBody(Rigidbody* body);
  void SetAnchor(Vec3 anchor);
  void SetLimits(bool use, float lowerDegrees, float upperDegrees);
  // True while the joint is live in the simulation.
  bool IsConnected() const;

  static void Describe(TypeBuilder<HingeJoint>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  void Remake();
  Handle<Rigidbody> connectedBody_;  // empty: hinged to the world
  Vec3 anchor_;                      // in this object's space
  bool useLimits_ = false;
  float lowerAngle_ = 0;  // degrees, relative to the pose when the joint was made
  float upperAngle_ = 0;
  bool enableCollision_ = false;
  int slot_ = -1;
};

}  // namespace engine
