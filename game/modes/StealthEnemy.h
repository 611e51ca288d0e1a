// A stealth room's guard. Only what the hero's box kick calls exists so far.
#pragma once

#include "controller/enemy/EnemyController.h"
#include "scene/Registry.h"

namespace Vantor::Stealth {

// TODO: the patrol, the vision cone and the alarm arrive with the stealth mode.
class StealthEnemy : public Controller::EnemyController {
 public:
  static void Describe(engine::TypeBuilder<StealthEnemy>& t) {
    t.Base<Controller::EnemyController>();
  }
  // TODO: ends the guard's watch when a kicked box is on its way; does nothing yet.
  void SetEnd() {}
};

}  // namespace Vantor::Stealth
