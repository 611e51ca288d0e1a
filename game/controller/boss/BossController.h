// A room's boss. Only what the hero reads of it exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: the boss cycle (energy, attacks, stations, death) arrives with the boss core.
class BossController : public engine::Component {
 public:
  bool isAlive = true;
  int hp = 3;

  static void Describe(engine::TypeBuilder<BossController>& t) {
    t.Field("hp", &BossController::hp);
  }
};

}  // namespace Vantor::Controller
