// The Christmas level select: twenty rows that open with campaign progress, and the star bar
// towards the next reward. It reopens where the player last scrolled to.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Image;
class Text;
class ScrollRect;
}  // namespace engine

namespace Vantor::UI {

class ItemLevelView;

class SelectLevelScreen : public engine::Component {
 public:
  static constexpr int START_LEVEL = 6;
  static constexpr int LEVEL_DISTANCE = 3;
  static constexpr int kStarsPerReward = 10;
  // The scroll position, kept across scene loads; 1 is the top.
  static inline float verticalPos = 1;

  engine::Handle<engine::Image> progress;
  engine::Handle<ItemLevelView> itemLevel;
  engine::Handle<engine::Text> lbStar;
  engine::Handle<engine::ScrollRect> scroll;
  std::vector<engine::Handle<ItemLevelView>> listLevel;
  bool isInit = false;

  static void Describe(engine::TypeBuilder<SelectLevelScreen>& t);

  void Show();
  void ClickBtnBack();
  // Remembers the scroll position before a room is started from here.
  void OnSelectLevel();

 private:
  void Init();
  void ScrollToRemembered();
};

}  // namespace Vantor::UI
