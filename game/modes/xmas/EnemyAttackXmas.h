// The Christmas sword enemy's blade: its blow is fatal, and it strikes only on the attack's
// own moment (a touch does nothing).
#pragma once

#include "controller/enemy/EnemyAttack.h"

class EnemyAttackXmas : public Vantor::Controller::EnemyAttack {
 public:
  static void Describe(engine::TypeBuilder<EnemyAttackXmas>& t);

  void OnAttack() override;
  void OnTriggerBegin(engine::Collider& other) override;
};
