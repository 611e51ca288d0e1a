// The one-line notice ("Not enough money") shown for one real second.
#pragma once

#include <string>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: arrives with the screen manager.
class NotifyView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NotifyView>&) {}

  // TODO: shows `description` for a second; does nothing yet.
  void Show(const std::string& /*description*/) {}
};

}  // namespace Vantor::UI
