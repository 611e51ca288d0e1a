// The PVP opponent search screen. Only what other screens call exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: the search, the avatars and the duel start arrive with the PVP duel.
class FindPvpScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FindPvpScreen>&) {}

  // TODO: starts the opponent search; does nothing yet.
  void Show() {}
  // TODO: shows the equipped skin's avatar; does nothing yet.
  void UpdateAvaSkin() {}
};

}  // namespace Vantor::UI
