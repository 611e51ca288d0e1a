// A switch that opens and closes gates. Only what the rope action calls exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

// TODO: the gates and the switch's pose arrive with the switches.
class GateSwitchView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GateSwitchView>&) {}
  // TODO: toggles the switch and its gates; does nothing yet.
  void ChangeState() {}
};

}  // namespace Vantor::View
