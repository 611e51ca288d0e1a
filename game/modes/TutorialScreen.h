// The one-time tutorial intro panel. Only what other Parts call exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the intro panel's start button arrives with the tutorial; the screen manager only
// switches its object on and off.
class TutorialScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialScreen>&) {}
};

}  // namespace Vantor::UI
