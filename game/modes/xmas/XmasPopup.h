// The announcement that the Christmas mode has opened, with a way to its level select.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Popup {

class XmasPopup : public engine::Component {
 public:
  // Whether the Christmas mode can be played: the home screen opens this popup and shows the
  // mode's badge only then (a build without the mode's rooms would point at nothing).
  static inline bool isModeOpen = true;

  static void Describe(engine::TypeBuilder<XmasPopup>& t);

  void Show();
  void ClickButtonClose();
  // Closes the popup and opens the Christmas level select.
  void ClickButtonPlay();
};

}  // namespace Vantor::Popup
