// A foot soldier that throws its weapon; may hide behind a barrel.
#pragma once

#include "controller/enemy/EnemyController.h"
#include "scene/GameObject.h"

namespace Vantor::Controller {

// TODO: throwing arrives with the thrower; until then it only carries its barrel.
class ThrowEnemy : public EnemyController {
 public:
  engine::Handle<engine::GameObject> barriel;

  static void Describe(engine::TypeBuilder<ThrowEnemy>& t) {
    t.Base<EnemyController>().Field("barriel", &ThrowEnemy::barriel);
  }
};

}  // namespace Vantor::Controller
