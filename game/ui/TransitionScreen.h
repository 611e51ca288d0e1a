// The iris transition between scenes, played on real time while the game is frozen.
#pragma once

#include <functional>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: arrives with the screen manager.
class TransitionScreen : public engine::Component {
 public:
  // Set by a closing transition so the next scene opens with the reverse one.
  static inline bool isZoomIn = false;

  static void Describe(engine::TypeBuilder<TransitionScreen>&) {}

  // TODO: runs the iris and then `action`; does nothing yet.
  void Show(bool /*isZoom*/, std::function<void()> /*action*/) {}
};

}  // namespace Vantor::UI
