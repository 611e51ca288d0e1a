// The stealth level select. Only what other Parts call exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the level rows, hearts and refill timers arrive with the stealth level select.
class SelectLevelStealthScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectLevelStealthScreen>&) {}

  // TODO: opens the level list; does nothing yet.
  void Show() {}
};

}  // namespace Vantor::UI
