// One row of the stealth level select: locked, passed, or open with up to three hearts; with
// none left, a countdown to the next heart and a video that plays the level anyway.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Text;
}

namespace Vantor::UI {

class SelectLevelStealthScreen;

class ItemLevelStealthView : public engine::Component {
 public:
  // Seconds from the last heart spent to the next one.
  static constexpr int64_t kRefillSeconds = 1800;

  engine::Handle<engine::GameObject> openObj, closeObj, unPassObj;
  std::array<engine::Handle<engine::GameObject>, 3> stars;
  engine::Handle<engine::Text> lbLevel, lbReach, lbTime;
  engine::Handle<engine::GameObject> heartObj, noHeartObj;
  int numberHeart = 3;
  int64_t lastTime = 0;  // UTC ticks
  int level = 1;
  engine::Handle<SelectLevelStealthScreen> selectScreen;

  static void Describe(engine::TypeBuilder<ItemLevelStealthView>& t);

  void Init(int index, int currentLevel, SelectLevelStealthScreen* screen);
  void ClickBtnPlay();
  void ClickBtnAds();

  // "mm:ss" of the seconds left, each part at least two digits.
  static std::string FormatLeft(int64_t seconds);
  // The countdown of one moment: refills the heart once the time is up.
  void Tick(int64_t nowTicks);

 protected:
  void OnTick() override;

 private:
  void StartLevel();
  std::string StarKey() const;
  std::string TimeKey() const;
};

}  // namespace Vantor::UI
