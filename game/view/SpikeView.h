// Spikes: a trigger volume that kills the hero and enemies that touch it.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

class SpikeView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SpikeView>&) {}

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace Vantor::View
