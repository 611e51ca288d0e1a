// The rating popup: any star opens the store's review flow.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Button;
}

namespace Vantor::Popup {

class RatePopup : public engine::Component {
 public:
  // Seconds of game time between a star and the popup closing.
  static constexpr double kCloseDelay = 0.3;

  // The star row as laid out in the scene.
  std::vector<engine::Handle<engine::GameObject>> stars;
  std::vector<engine::Handle<engine::Button>> btns;

  static void Describe(engine::TypeBuilder<RatePopup>& t);

  void Show();
  // Every star leads to the store review; the popup then closes.
  void ClickRate(int star);
  // The "later" button: closes without rating.
  void ClickLater();
  void Hide();

 private:
  engine::Routine CloseAfterRate();
};

}  // namespace Vantor::Popup
