// One log of a pile: the hero or a hanging weight touching it sets the pile off.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

class WoodLogView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WoodLogView>&) {}

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor::View
