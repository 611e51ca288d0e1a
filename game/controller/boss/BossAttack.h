// The volume that hurts the hero during a boss's attack; the attack clip switches it on.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class BossController;

class BossAttack : public engine::Component {
 public:
  // The owner: a dead one's volume hurts nobody.
  engine::Handle<BossController> boss;

  static void Describe(engine::TypeBuilder<BossAttack>& t);

  // Kills the hero whose body enters, unless the game is already over.
  void OnTriggerBegin(engine::Collider& other) override;

 protected:
  void OnActivate() override;
};

}  // namespace Vantor::Controller
