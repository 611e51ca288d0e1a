// The skin shop: rarity tabs of tiles, the dancing preview, random and ad unlocks.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/SKIN_TYPE.h"
#include "foundation/SkinData.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Vantor::UI {

class ItemShopView;

class ShopScreen : public engine::Component {
 public:
  static constexpr double kRandomStepSeconds = 0.1;
  static constexpr int kRandomSteps = 20;
  static constexpr int kDances = 5;

  engine::Handle<ItemShopView> itemView;
  std::vector<engine::Handle<ItemShopView>> listItem;
  engine::Handle<engine::Transform> characterContent;
  engine::Handle<engine::Transform> imgSelect;
  engine::Handle<engine::Button> btnUnlockByAds;
  engine::Handle<engine::Button> btnUnlockByMoney;
  engine::Handle<engine::GameObject> noteEpic;
  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<engine::Toggle> toggleCommon;
  engine::Handle<engine::Toggle> toggleRare;
  engine::Handle<engine::Toggle> toggleEpic;
  // The tiles' group: exactly one tile is selected, except while a tab is rebuilt.
  engine::Handle<engine::ToggleGroup> group;
  engine::Handle<engine::GameObject> indicator;
  // Closing or changing tab is held back while a random draw runs, so a paid draw always ends.
  engine::Handle<engine::Button> btnBack;
  std::vector<engine::Handle<engine::GameObject>> listCharacter;
  SKIN_TYPE currentTab = SKIN_TYPE::NORMAL;
  std::vector<SkinData> currentListSkin;

  static void Describe(engine::TypeBuilder<ShopScreen>& t);

  // Rebuilds the tiles for the tab `currentToggle` stands for, if it is on; a toggle
  // switching off does nothing.
  void ChangeTab(engine::Toggle* currentToggle);
  // Binding form of ChangeTab: 0 common, 1 rare, 2 epic.
  void ChangeTabIndex(int tab);
  // Previews and equips the skin: stored, the hero rebuilt, the PVP avatar refreshed.
  void Select(int skinId);
  void CheckUnlockSkin();
  void ClickUnlockByAds();
  void ClickUnlockbyMoney();
  void UnlockRandom();
  // Selects the tile of the equipped skin if this tab shows it.
  void BackSelect();
  // Forbids an empty tile selection.
  void ClickSelect();
  // The back button: the shop closes and the home screen shows again.
  void ClickBack();

  // The wardrobe's ids in stored order; pieces that are not decimal integers are logged and
  // skipped.
  static std::vector<int> ReadWardrobe();
  static bool IsOwned(int skinId);
  // Appends "," and the id to the stored wardrobe, duplicates included.
  static void AddToWardrobe(int skinId);
  // levelUnlockSkin strictly below the stored level.
  static bool IsReachable(const SkinData& skin);
  // Steps of the random highlight for `candidates` tiles and the drawn winner index.
  static int RandomSteps(int candidates, int winner);

  // The random highlight is running.
  bool IsUnlocking() const { return unlocking_.IsRunning(); }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Routine RandomUnlock();
  void SetUnlockButtonsInteractable(bool on);
  void SetLeavingAllowed(bool on);
  void SetUnlockButtonsShown(bool on);
  void PlaySound(const char* name) const;

  engine::RoutineHandle unlocking_;
};

}  // namespace Vantor::UI
