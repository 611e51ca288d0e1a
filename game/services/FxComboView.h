// The kill-streak banners and announcer voice of one level attempt.
#pragma once

#include "foundation/Singleton.h"
#include "scene/Registry.h"

namespace Vantor {

// TODO: the banners and sounds arrive with the streak effects.
class FxComboView : public Singleton<FxComboView> {
 public:
  static void Describe(engine::TypeBuilder<FxComboView>&) {}

  // TODO: counts one kill; does nothing yet.
  void OnCombo() {}
};

}  // namespace Vantor
