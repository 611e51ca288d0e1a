// The sight trigger of an enemy: reports the hero entering and leaving it.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class EnemyController;

class EnemySee : public engine::Component {
 public:
  engine::Handle<EnemyController> enemy;

  static void Describe(engine::TypeBuilder<EnemySee>& t);

  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

}  // namespace Vantor::Controller
