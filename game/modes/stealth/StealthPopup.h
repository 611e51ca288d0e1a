// The announcement that the stealth mode has opened, with a way to its level select.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Popup {

class StealthPopup : public engine::Component {
 public:
  // Whether the stealth mode can be played: the home screen opens this popup and shows the
  // mode's badge only then.
  static inline bool isModeOpen = true;

  static void Describe(engine::TypeBuilder<StealthPopup>& t);

  void Show();
  void ClickButtonClose();
  // Closes the popup and opens the stealth level select.
  void ClickButtonPlay();
};

}  // namespace Vantor::Popup
