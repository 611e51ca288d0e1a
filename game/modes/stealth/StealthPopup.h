// The announcement that the stealth mode has opened, with a way to its level select.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Popup {

class StealthPopup : public engine::Component {
 public:
  // Whether the stealth mode can be played yet. Until it can, the home screen neither opens
  // this popup nor shows the mode's badge: both would point at nothing. The stealth mode's
  // work turns it on.
  static inline bool isModeOpen = false;

  static void Describe(engine::TypeBuilder<StealthPopup>& t);

  void Show();
  void ClickButtonClose();
  // Closes the popup and opens the stealth level select.
  void ClickButtonPlay();
};

}  // namespace Vantor::Popup
