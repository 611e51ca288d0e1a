/*
 * Fills one row of the level list and starts the room the row stands for. The list screen calls
 * Init on its rows at every opening, so a row is redrawn from the campaign level and the saved
 * stars each time. Both buttons end in StartRoom: Play goes there directly, the video button once
 * the reward is earned.
 */
#include "modes/xmas/ItemLevelView.h"

#include <string>

#include "core/Log.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/xmas/SelectLevelScreen.h"
#include "online/MediationManager.h"
#include "online/Rewarded.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/GAME_MODE.h"
#include "ui/Text.h"
#include "ui/UIManager.h"

namespace Vantor::UI {

namespace {
void Shown(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
void PlayUi() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}
}  // namespace

void ItemLevelView::Describe(engine::TypeBuilder<ItemLevelView>& t) {
  t.Field("openObj", &ItemLevelView::openObj)
      .Field("closeObj", &ItemLevelView::closeObj)
      .Field("stars", &ItemLevelView::stars)
      .Field("lbLevel", &ItemLevelView::lbLevel)
      .Field("lbReach", &ItemLevelView::lbReach)
      .Field("btnAds", &ItemLevelView::btnAds)
      .Field("btnPlay", &ItemLevelView::btnPlay)
      .Method("ClickBtnPlay", &ItemLevelView::ClickBtnPlay)
      .Method("ClickBtnAds", &ItemLevelView::ClickBtnAds);
}

// The index counts from 0 and the level from 1: index 0 is room 1 and reads unlock[0]. If that
// entry were 6, campaign level 5 would leave the row closed and 6 would open it.
void ItemLevelView::Init(int index, int currentLevel, SelectLevelScreen& screen) {
  selectScreen = &screen;
  level = index + 1;
  const std::vector<int>& unlock = GameData::LevelUnlockXmas();
  // The tuning's own check insists on one entry per room; a row past it stays closed.
  const bool known = index >= 0 && static_cast<size_t>(index) < unlock.size();
  // An index outside the table shows 0 here but still stays closed, because `open` also needs
  // `known`.
  const int required = known ? unlock[static_cast<size_t>(index)] : 0;
  if (engine::Text* label = lbLevel.Get()) label->SetText("Lvl " + std::to_string(level));
  if (engine::Text* label = lbReach.Get()) label->SetText("Reach\nLv " + std::to_string(required));
  const bool open = known && currentLevel >= required;
  Shown(closeObj, !open);
  Shown(openObj, open);
  if (!open) return;
  const int won = engine::Prefs::GetInt(
      Data::NumberedKey(CONFIG::KEY_XMAS_STAR_PREFIX, level), 0);
  // With 2 stars won, stars 0 and 1 are shown and star 2 is hidden.
  for (size_t i = 0; i < stars.size(); ++i) Shown(stars[i], static_cast<int>(i) < won);
  Shown(btnAds, won > 0);
  Shown(btnPlay, won == 0);
}

// The mode, the level and the list's scroll position are stored before the scene load, which takes
// this screen away.
void ItemLevelView::StartRoom() {
  UIManager::GameMode = GAME_MODE::SPECIAL;
  engine::Tweens::KillAll();
  Data::SetLevelPlayXmas(level);
  if (SelectLevelScreen* screen = selectScreen.Get()) screen->OnSelectLevel();
  world().SetTimeScale(1);
  world().LoadScene("GamePlay");
}

void ItemLevelView::ClickBtnPlay() {
  PlayUi();
  StartRoom();
}

void ItemLevelView::ClickBtnAds() {
  PlayUi();
  if (CONFIG::IS_HACK_ADS) {
    PlayUi();
    StartRoom();
    return;
  }
  // The row may be gone by the time the video ends, so the callback holds a handle and does
  // nothing when it comes back empty.
  engine::Handle<ItemLevelView> self(this);
  auto answer = [self](bool earned) {
    if (ItemLevelView* row = self.Get(); row && earned) row->StartRoom();
  };
  if (auto* ads = CorvelSDK::MediationManager::Instance()) {
    ads->ShowRewarded(answer);
  } else {
    CorvelSDK::Rewarded::NoAdsAvailable(answer);
  }
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::ItemLevelView)
