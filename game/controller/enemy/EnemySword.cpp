/*
 * Enables the blade's collider and the linked attack together at one clip event, and disables both
 * at another.
 */
#include "controller/enemy/EnemySword.h"

#include "controller/enemy/EnemyAttack.h"
#include "physics/Collider.h"

ENGINE_COMPONENT(Vantor::Controller::EnemySword)

namespace Vantor::Controller {

void EnemySword::Describe(engine::TypeBuilder<EnemySword>& t) {
  t.Field("swordCollider", &EnemySword::swordCollider)
      .Field("attack", &EnemySword::attack)
      .Method("OnAttack", &EnemySword::OnAttack)
      .Method("EndAttack", &EnemySword::EndAttack);
}

void EnemySword::OnAttack() {
  if (swordCollider) swordCollider->SetEnabled(true);
  if (attack) attack->OnAttack();
}

// Nothing here times the swing out: once OnAttack has run, the collider stays enabled until this
// event arrives.
void EnemySword::EndAttack() {
  if (swordCollider) swordCollider->SetEnabled(false);
  if (attack) attack->OffAttack();
}

}  // namespace Vantor::Controller
