// A boss's sight trigger: reports the hero entering and leaving it.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class BossController;

class BossSee : public engine::Component {
 public:
  engine::Handle<BossController> boss;

  static void Describe(engine::TypeBuilder<BossSee>& t);

  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

}  // namespace Vantor::Controller
