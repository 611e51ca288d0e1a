// A surface probe: remembers the kind of the last surface that touched it, and says so in the
// log. A debugging aid for room builders; nothing in play reads it.
#pragma once

#include "controller/hero/PlayerStates.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Collider;
}

namespace Vantor {

class PointCheck : public engine::Component {
 public:
  Controller::IDLE_STATE state = Controller::IDLE_STATE::GROUND;

  static void Describe(engine::TypeBuilder<PointCheck>& t);

  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor
