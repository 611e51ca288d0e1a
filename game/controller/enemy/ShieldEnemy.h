// A foot soldier carrying a shield the hero bounces off.
#pragma once

#include "controller/enemy/EnemyController.h"

namespace Vantor::Controller {

// TODO: the shield bearer's behaviour arrives with it; for now it only marks the enemy.
class ShieldEnemy : public EnemyController {
 public:
  static void Describe(engine::TypeBuilder<ShieldEnemy>& t) { t.Base<EnemyController>(); }

  // TODO: turns the bearer round on its patrol; arrives with the shield bearer's walk.
  void ChangeDirectionMove() {}
};

}  // namespace Vantor::Controller
