// The announcement that the Christmas mode has opened, with a way to its level select.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Popup {

class XmasPopup : public engine::Component {
 public:
  // Whether the Christmas mode can be played yet. Until it can, the home screen neither opens
  // this popup nor shows the mode's badge: both would point at nothing. The Christmas mode's
  // work turns it on.
  static inline bool isModeOpen = false;

  static void Describe(engine::TypeBuilder<XmasPopup>& t);

  void Show();
  void ClickButtonClose();
  // Closes the popup and opens the Christmas level select.
  void ClickButtonPlay();
};

}  // namespace Vantor::Popup
