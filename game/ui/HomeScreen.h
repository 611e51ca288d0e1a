// The home screen: campaign progress, the mode buttons, the shop badge, the daily PVP
// allowance and the start of play.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor::UI {

// TODO: set-up, each-show, the PVP entry and GoToLevel arrive with the home screen.
class HomeScreen : public engine::Component {
 public:
  engine::Handle<engine::Transform> btnShop;

  static void Describe(engine::TypeBuilder<HomeScreen>&) {}

  // TODO: starts play through the screen manager; does nothing yet.
  void ClickStartGame() {}
  // TODO: back to the campaign and a reload; does nothing yet.
  void ClickChangeModeMain() {}
  // TODO: hides the Christmas badge; does nothing yet.
  void HideNotifySpecial() {}
};

}  // namespace Vantor::UI
