// The coin and level header.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the labels arrive with the screen manager.
class HeaderView : public engine::Component {
 public:
  // The header enabled last.
  static inline engine::Handle<HeaderView> Instance;

  static void Describe(engine::TypeBuilder<HeaderView>&) {}

  // TODO: pays one box coin and refreshes the label; does nothing yet.
  void AddMoneyBox() {}
  // TODO: refreshes the money label from the store; does nothing yet.
  void UpdateMoney() {}
};

}  // namespace Vantor::UI
