// The stealth level select: one row per stealth level, built once, its scroll position kept
// across scene loads.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class ScrollRect;
}

namespace Vantor::UI {

class ItemLevelStealthView;

class SelectLevelStealthScreen : public engine::Component {
 public:
  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<ItemLevelStealthView> itemLevel;
  std::vector<engine::Handle<ItemLevelStealthView>> listLevel;
  bool isInit = false;
  static inline float verticalPos = 1;

  static void Describe(engine::TypeBuilder<SelectLevelStealthScreen>& t);

  void Show();
  void ClickBtnBack();
  // Remembers where the list was scrolled to.
  void OnSelectLevel();
};

}  // namespace Vantor::UI
