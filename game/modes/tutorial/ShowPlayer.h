// A trigger volume that shows the extra hero camera while the hero is inside it (the hero drawn
// over what would hide it). Leaving any such volume hides the camera again.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Collider;
}

namespace Vantor {

class ShowPlayer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShowPlayer>&) {}

  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

}  // namespace Vantor
