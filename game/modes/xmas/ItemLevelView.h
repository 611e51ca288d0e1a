// One row of the Christmas level select: closed until the campaign reaches its level, then
// Play for a room without stars, or a video to replay one that has them.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"

namespace engine {
class Text;
}

namespace Vantor::UI {

class SelectLevelScreen;

class ItemLevelView : public engine::Component {
 public:
  engine::Handle<engine::GameObject> openObj;
  engine::Handle<engine::GameObject> closeObj;
  std::vector<engine::Handle<engine::GameObject>> stars;
  engine::Handle<engine::Text> lbLevel;
  engine::Handle<engine::Text> lbReach;
  engine::Handle<engine::GameObject> btnAds;
  engine::Handle<engine::GameObject> btnPlay;
  int level = 0;
  engine::Handle<SelectLevelScreen> selectScreen;

  static void Describe(engine::TypeBuilder<ItemLevelView>& t);

  void Init(int index, int currentLevel, SelectLevelScreen& screen);
  void ClickBtnPlay();
  void ClickBtnAds();

 private:
  void StartRoom();
};

}  // namespace Vantor::UI
