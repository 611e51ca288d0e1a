// A trigger in a gate's opening: when the gate's closing animation ends on a hero standing
// there, the hero is crushed. A hero aiming or flying through at that moment is not.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Collider;
}
namespace Vantor::View {
class GateSwitchView;
}

namespace Vantor {

class GateCheck : public engine::Component {
 public:
  engine::Handle<View::GateSwitchView> gateSwitch;
  bool hasPlayer = false;

  static void Describe(engine::TypeBuilder<GateCheck>& t);

  // Called by the gate's closing animation as it finishes.
  void EndCloseGate();

  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;
};

}  // namespace Vantor
