/*
 * Turns trigger contacts into SeePlayer and PlayerExit calls on the linked enemy, and drops them
 * when the enemy handle is empty.
 */
#include "controller/enemy/EnemySee.h"

#include "controller/enemy/EnemyController.h"
#include "physics/Collider.h"

namespace Vantor::Controller {

void EnemySee::Describe(engine::TypeBuilder<EnemySee>& t) { t.Field("enemy", &EnemySee::enemy); }

void EnemySee::OnTriggerBegin(engine::Collider& other) {
  EnemyController* target = enemy.Get();
  if (target != nullptr && other.gameObject().CompareTag("Player")) {
    target->SeePlayer(other.transform());
  }
}

void EnemySee::OnTriggerEnd(engine::Collider& other) {
  EnemyController* target = enemy.Get();
  // Leaving accepts two tags while entering accepts one, so PlayerExit can arrive without a
  // SeePlayer before it.
  if (target != nullptr &&
      (other.gameObject().CompareTag("Player") || other.gameObject().CompareTag("PlayerMove"))) {
    target->PlayerExit();
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::EnemySee)
