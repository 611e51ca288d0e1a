// A foot soldier of the room. Only what the hero reads of it exists so far.
#pragma once

#include "controller/ENEMY_TYPE.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: sight, facing, the attack timer, falls, death and the kill reports arrive with the
// enemy core; until then an enemy only carries the fields below.
class EnemyController : public engine::Component {
 public:
  ENEMY_TYPE type = ENEMY_TYPE::NO_WEAPON;
  // Hides behind a barrel: a strike destroys the barrel instead of killing it.
  bool isHasBarriel = false;
  bool isAlive = true;

  static void Describe(engine::TypeBuilder<EnemyController>& t) {
    t.Field("type", &EnemyController::type).Field("isHasBarriel", &EnemyController::isHasBarriel);
  }

  // TODO: the pulled reaction arrives with the enemy core; does nothing yet.
  virtual void SetPull() {}
};

}  // namespace Vantor::Controller
