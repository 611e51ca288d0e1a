// The unlock-skin screen: the skin earned by the progress bar, or the Christmas epic award.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the awards arrive with the skin shop.
class UnlockAvaScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UnlockAvaScreen>&) {}

  // TODO: shows the progress award; does nothing yet.
  void Show(int /*skinId*/) {}
  // TODO: shows the Christmas epic award; does nothing yet.
  void ShowEpic() {}
};

}  // namespace Vantor::UI
