// A switch the hero shoots with his rope: each shot flips it and sends its gates (and its own
// lever) "off" when it was on, "on" when it was off.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
}

namespace Vantor::View {

class GateSwitchView : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Animator>> anims;
  bool isOn = true;

  bool IsOn() const { return isOn; }

  static void Describe(engine::TypeBuilder<GateSwitchView>& t) {
    t.Field("anims", &GateSwitchView::anims).Field("isOn", &GateSwitchView::isOn);
  }

  void ChangeState();
};

}  // namespace Vantor::View
