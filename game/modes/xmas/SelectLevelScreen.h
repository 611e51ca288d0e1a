// The Christmas level select. Only what other Parts call exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the level rows, the star bar and the scroll position arrive with the Christmas mode.
class SelectLevelScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectLevelScreen>&) {}

  // TODO: opens the level list; does nothing yet.
  void Show() {}
};

}  // namespace Vantor::UI
