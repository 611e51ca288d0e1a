#include "controller/boss/BossAttack.h"

#include "controller/boss/BossController.h"
#include "controller/hero/PlayerController.h"
#include "physics/Collider.h"

namespace Vantor::Controller {

void BossAttack::Describe(engine::TypeBuilder<BossAttack>& t) {
  t.Field("boss", &BossAttack::boss);
}

void BossAttack::OnActivate() {
  // The ragdoll under the same animator switches every collider below it off when it starts;
  // this volume's is live whenever the attack clip switches the volume on.
  if (auto* volume = gameObject().GetComponent<engine::Collider>()) volume->SetEnabled(true);
}

void BossAttack::OnTriggerBegin(engine::Collider& other) {
  // A boss killed mid-blow leaves its volume on (and the ragdoll enables its collider).
  if (BossController* owner = boss.Get(); owner != nullptr && !owner->isAlive) return;
  engine::GameObject& body = other.gameObject();
  if (!body.CompareTag("Player") && !body.CompareTag("PlayerMove")) return;
  if (PlayerController::isGameOver) return;
  if (auto* hero = body.GetComponentInParent<PlayerController>()) {
    hero->OnHit(transform().position(), false);
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossAttack)
