// Turns an animated body into a physical ragdoll: its parts' bodies and colliders stay off
// while the animator drives them and take over, pushed aside, when the body dies.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Vantor::Controller {

class RagdollView : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Rigidbody> playerRb;
  engine::Handle<engine::Collider> _collider;
  std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Handle<engine::Collider>> colliders;

  static void Describe(engine::TypeBuilder<RagdollView>& t);

  // Frees the parts and pushes each to the side of `dir` (a negative one left, else right).
  virtual void ActiveRagdoll(float dir, float factorDie);
  // Parts back to kinematic with colliders off; the animator stays off.
  void DeActiveDoll();
  // The sideways impulse of a kill towards `dir`.
  static float SideForce(float dir);

 protected:
  void OnCreate() override;
  virtual void SetUp();
};

}  // namespace Vantor::Controller
