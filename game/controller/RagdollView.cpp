/*
 * Collects the physics parts below an object, holds them inert while the animator poses them, and
 * hands the pose over to physics on death. SetUp fills the two handle lists that ActiveRagdoll and
 * DeActiveDoll later walk, so it has to run before either has an effect.
 */
#include "controller/RagdollView.h"

#include "anim/Animator.h"
#include "foundation/GameData.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace Vantor::Controller {

void RagdollView::Describe(engine::TypeBuilder<RagdollView>& t) {
  t.Field("playerRb", &RagdollView::playerRb).Field("_collider", &RagdollView::_collider);
}

void RagdollView::OnCreate() { SetUp(); }

void RagdollView::SetUp() {
  anim = gameObject().GetComponent<engine::Animator>();
  // Emptied first, so a repeated SetUp lists no part twice.
  rigidbodies.clear();
  colliders.clear();
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    // Adds the z lock to the constraints a part already has, keeping the ragdoll in the plane of
    // play.
    body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
    body->SetIsKinematic(true);
    rigidbodies.emplace_back(body);
  }
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
    collider->SetEnabled(false);
    colliders.emplace_back(collider);
  }
}

// A `dir` of 0 counts as right.
float RagdollView::SideForce(float dir) {
  const float force = static_cast<float>(GameData::ForceEnemyWhenKill());
  return dir < 0 ? -force : force;
}

void RagdollView::ActiveRagdoll(float dir, float factorDie) {
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  for (auto& collider : colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
  }
  const engine::Vec3 impulse{SideForce(dir) * factorDie, 30 * factorDie, 0};
  for (auto& body : rigidbodies) {
    if (engine::Rigidbody* b = body.Get()) {
      // Has to come before the push, since a kinematic body does not react to forces.
      b->SetIsKinematic(false);
      b->AddForce(impulse, engine::ForceMode::Impulse);
    }
  }
}

void RagdollView::DeActiveDoll() {
  for (auto& collider : colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
  }
  for (auto& body : rigidbodies) {
    if (engine::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::RagdollView)
