/*
 * Drives a weight through three states: hanging, falling and landed. The body's kinematic flag
 * carries the state, being off only during the fall, and isCut makes the fall happen once.
 * CutTheRope starts it, called by the rope or by the hero's own touch, and the collision callbacks
 * hurt enemies on the way and settle the weight on the ground.
 */
#include "view/WeightView.h"

#include "anim/Animator.h"
#include "controller/enemy/EnemyController.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "services/CameraController.h"
#include "services/SoundManager.h"

namespace Vantor::Controller {

namespace {

void ShowHeroCamera(bool on) {
  if (auto* camera = CameraController::Instance()) camera->ActiveCameraPlayer(on);
}

}  // namespace

void WeightView::Describe(engine::TypeBuilder<WeightView>& t) {
  t.Field("anim", &WeightView::anim)
      .Field("rig", &WeightView::rig)
      .Field("collider", &WeightView::collider);
}

void WeightView::OnBegin() {
  // The parent is moved, not the weight, so the weight keeps its local position under it.
  if (engine::Transform* parent = transform().parent()) {
    engine::Vec3 p = parent->localPosition();
    p.z = EnemyController::kPlayDepth;
    parent->SetLocalPosition(p);
  }
}

void WeightView::CutTheRope() {
  // The rope and the trigger below can both ask for the cut; without this guard a landed weight
  // would be released again.
  if (isCut) return;
  isCut = true;
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Weight");
  if (engine::Rigidbody* body = rig.Get()) {
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
  }
  if (engine::MeshCollider* mesh = collider.Get()) {
    // Made solid so that enemies and ground are reported as collisions, which the landing logic
    // depends on.
    mesh->SetIsTrigger(false);
    mesh->SetEnabled(true);
  }
  gameObject().SetLayer(engine::Layers::NameToLayer("WeightFail"));
  if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void WeightView::OnTriggerBegin(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player")) {
    CutTheRope();
    // Runs on each entry, even long after the cut, and is paired with the switch-off in
    // OnTriggerEnd.
    ShowHeroCamera(true);
    return;
  }
  if (!go.CompareTag("Enemy")) return;
  // Searched upwards too, because the tagged collider may sit on a child of the enemy.
  auto* enemy = go.GetComponentInParent<EnemyController>();
  // Only shield bearers react to the trigger; other enemies are hurt through collisions alone.
  if (!enemy || enemy->type != ENEMY_TYPE::SHIELD) return;
  engine::Rigidbody* body = rig.Get();
  // Hanging or landed, the weight is a wall to the bearer; falling, it kills.
  if (body && body->isKinematic()) {
    enemy->ChangeDirectionMove();
  } else {
    enemy->OnHit({}, false);
  }
}

void WeightView::OnTriggerEnd(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) ShowHeroCamera(false);
}

void WeightView::OnCollisionBegin(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  if (other->CompareTag("Enemy")) {
    if (auto* enemy = other->GetComponentInParent<EnemyController>()) enemy->OnHit({}, false);
  } else if (other->layer() == engine::Layers::NameToLayer("Default")) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("play");
  }
  // Checked apart from the layer above, so ground on the "Default" layer both plays the animation
  // and ends the fall.
  if (!other->CompareTag("Ground")) return;
  // Landed: a block the fighters pass, never to fall again.
  gameObject().SetLayer(engine::Layers::NameToLayer("Wood"));
  if (engine::Rigidbody* body = rig.Get()) {
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
  }
  // Back to a trigger, so shield bearers reaching the landed weight arrive in OnTriggerBegin and
  // turn round.
  if (engine::MeshCollider* mesh = collider.Get()) mesh->SetIsTrigger(true);
}

// Repeats the hit for as long as contact lasts, not just at the first touch.
void WeightView::OnCollisionStay(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (other && other->CompareTag("Enemy"))
    if (auto* enemy = other->GetComponentInParent<EnemyController>()) enemy->OnHit({}, false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::WeightView)
