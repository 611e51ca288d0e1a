// The home screen: campaign progress, the mode buttons, the shop badge, the daily PVP
// allowance and the start of play.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "math/Color.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Sprite;
class Text;
}  // namespace engine

namespace Vantor::UI {

class HomeScreen : public engine::Component {
 public:
  static constexpr int kFreePvpPerDay = 3;
  static constexpr double kStealthStartDelay = 2.9;

  std::vector<engine::Handle<engine::Image>> imgProgress;
  engine::Handle<engine::Image> imgIcon;
  std::vector<std::shared_ptr<const engine::Sprite>> sprIcons;
  engine::Color colorPass;
  engine::Color colorSelect;
  engine::Handle<engine::GameObject> notifyShop;
  engine::Handle<engine::GameObject> notifySpecial;
  engine::Handle<engine::InputField> input;
  std::vector<engine::Handle<engine::GameObject>> uiNormal;
  engine::Handle<engine::GameObject> btnSpecialMode;
  engine::Handle<engine::GameObject> btnMainMode;
  engine::Handle<engine::GameObject> btnPvp;
  engine::Handle<engine::GameObject> btnStealth;
  engine::Handle<engine::GameObject> iconNotifyPvp;
  engine::Handle<engine::Text> lbNumbPvp;
  engine::Handle<engine::GameObject> iconAdsPvp;
  std::vector<engine::Handle<engine::GameObject>> hintPvp;
  std::vector<engine::Handle<engine::GameObject>> startObj;
  engine::Handle<engine::Transform> btnShop;

  static void Describe(engine::TypeBuilder<HomeScreen>& t);

  // Starts play through the screen manager, then the tutorial's pointer if there is one.
  void ClickStartGame();
  void ClickChangeModeSpecial();
  void PlayStealthMode();
  // Back to the campaign: the mode is set and the play scene reloads.
  void ClickChangeModeMain();
  void HideNotifySpecial();
  // A duel from the free allowance, or for a rewarded video when none is left; otherwise
  // the notice "No Ads Available!".
  void ClickPlayPvp();
  // Jumps to the level typed into `input`; anything but a decimal integer is ignored.
  void GoToLevel();
  // The shop and settings buttons live in this template, which cannot name the screen
  // manager's object; these forward to it.
  void ShowShopScreen();
  void ShowSettingPopup();

  // Index of the highlighted dot (0..9) for a campaign level.
  static int CurrentDot(int level);
  // Entries of a stored wardrobe string; an empty one counts as one.
  static int CountWardrobe(std::string_view wardrobe);
  // A whole decimal integer (sign and surrounding spaces allowed), or nothing.
  static std::optional<int> ParseLevel(std::string_view text);
  // Whether `nowTicks` falls on another calendar day than the stored tick count.
  static bool IsNewDay(int64_t storedTicks, int64_t nowTicks);

 protected:
  // Set-up once per scene load.
  void OnBegin() override;
  // Refresh each time the screen is shown.
  void OnActivate() override;

 private:
  void ResetDailyPvp();
  void ShowPvpBadge();
  void RefreshShopBadge();
  void RefreshLevelDots();
  void RecoverFromFailedPvpAd();
  engine::Routine ShowStartAfterDelay();
};

}  // namespace Vantor::UI
