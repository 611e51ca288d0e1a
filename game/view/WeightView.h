// A weight hanging on a rope: touching it or its rope cuts it down; falling, it crushes the
// enemies it lands on, and once on the floor it lies there as a harmless block.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
class MeshCollider;
class Rigidbody;
}  // namespace engine

namespace Vantor::Controller {

class WeightView : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;  // the landing effect (trigger "play")
  engine::Handle<engine::Rigidbody> rig;
  engine::Handle<engine::MeshCollider> collider;
  bool isCut = false;

  static void Describe(engine::TypeBuilder<WeightView>& t);

  // Drops the weight; a second cut does nothing.
  void CutTheRope();

 protected:
  void OnBegin() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
};
}  // namespace Vantor::Controller
