// Switches a sword's hurting volume on and off from the attack clip's events, so the blade
// hurts only during the swing.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Collider;
}

namespace Vantor::Controller {

class EnemyAttack;

class EnemySword : public engine::Component {
 public:
  engine::Handle<engine::Collider> swordCollider;
  engine::Handle<EnemyAttack> attack;

  static void Describe(engine::TypeBuilder<EnemySword>& t);

  void OnAttack();
  void EndAttack();
};

}  // namespace Vantor::Controller
