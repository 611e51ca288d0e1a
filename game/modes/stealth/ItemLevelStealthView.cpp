/*
 * Shows one stealth level's row as locked, passed or playable, and starts the level. Init reads
 * the stored heart count and picks the panel; a count of -1 means passed, 0 means waiting for a
 * heart. While it is 0, Tick compares the clock with the stored time and, once the wait is over,
 * stores one heart and runs Init again. Both buttons end in StartLevel, but only ClickBtnPlay
 * spends a heart.
 */
#include "modes/stealth/ItemLevelStealthView.h"

#include <cstdio>

#include "core/Clock.h"
#include "core/Log.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/stealth/SelectLevelStealthScreen.h"
#include "online/MediationManager.h"
#include "prefs/Prefs.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/Text.h"
#include "ui/UIManager.h"

namespace Vantor::UI {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;

void Show(const engine::Handle<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
void PlayUi() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}
}  // namespace

void ItemLevelStealthView::Describe(engine::TypeBuilder<ItemLevelStealthView>& t) {
  t.Field("openObj", &ItemLevelStealthView::openObj)
      .Field("closeObj", &ItemLevelStealthView::closeObj)
      .Field("unPassObj", &ItemLevelStealthView::unPassObj)
      .Field("stars", &ItemLevelStealthView::stars)
      .Field("lbLevel", &ItemLevelStealthView::lbLevel)
      .Field("lbReach", &ItemLevelStealthView::lbReach)
      .Field("lbTime", &ItemLevelStealthView::lbTime)
      .Field("heartObj", &ItemLevelStealthView::heartObj)
      .Field("noHeartObj", &ItemLevelStealthView::noHeartObj)
      .Method("ClickBtnPlay", &ItemLevelStealthView::ClickBtnPlay)
      .Method("ClickBtnAds", &ItemLevelStealthView::ClickBtnAds);
}

std::string ItemLevelStealthView::StarKey() const {
  return std::string(CONFIG::KEY_STEALTH_STAR_PREFIX) + std::to_string(level);
}
std::string ItemLevelStealthView::TimeKey() const {
  return std::string(CONFIG::KEY_STEALTH_TIME_PREFIX) + std::to_string(level);
}

void ItemLevelStealthView::Init(int index, int currentLevel, SelectLevelStealthScreen* screen) {
  // Set before StarKey and TimeKey are used, since both build their names from it.
  level = index + 1;
  selectScreen = screen;
  const std::vector<int>& opens = GameData::LevelStealth();
  // An index outside the table needs level 0.
  const int required = index >= 0 && index < static_cast<int>(opens.size()) ? opens[index] : 0;
  if (auto* t = lbLevel.Get()) t->SetText("Lvl " + std::to_string(level));
  if (auto* t = lbReach.Get()) t->SetText("UNLOCK AT\nLEVEL " + std::to_string(required));
  numberHeart = engine::Prefs::GetInt(StarKey(), 3);
  // The lock is tested first, so a level above the player's reach shows as closed whatever its
  // heart count.
  if (currentLevel < required) {
    Show(closeObj, true);
    Show(openObj, false);
    Show(unPassObj, false);
    return;
  }
  if (numberHeart == -1) {
    Show(openObj, true);
    Show(closeObj, false);
    Show(unPassObj, false);
    return;
  }
  Show(unPassObj, true);
  Show(openObj, false);
  Show(closeObj, false);
  // A count of 2 lights stars 0 and 1 and hides star 2.
  for (int i = 0; i < 3; ++i) Show(stars[i], i < numberHeart);
  Show(heartObj, numberHeart > 0);
  Show(noHeartObj, numberHeart == 0);
  if (numberHeart == 0) {
    const std::string text = engine::Prefs::GetString(TimeKey(), "");
    long long ticks = 0;
    char rest = 0;
    // The extra %c catches trailing characters: "123" converts one item and passes, "123x"
    // converts two and is refused.
    if (std::sscanf(text.c_str(), "%lld%c", &ticks, &rest) != 1) {
      // Nothing readable: the wait is long over.
      engine::Log::Warning("stealth level " + std::to_string(level) + ": unreadable '" + TimeKey() +
                           "' (\"" + text + "\"); the heart comes back");
      ticks = 0;
    }
    lastTime = ticks;
  }
}

// 125 seconds reads "02:05". Minutes are not wrapped, so 6000 seconds reads "100:00".
std::string ItemLevelStealthView::FormatLeft(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return buf;
}

void ItemLevelStealthView::Tick(int64_t nowTicks) {
  if (numberHeart != 0) return;
  const int64_t elapsed = (nowTicks - lastTime) / kTicksPerSecond;
  if (elapsed >= kRefillSeconds) {
    // Stored before Init, which reads the count back from the same key and switches the row to
    // playable. Init takes a zero-based index, hence level - 1.
    engine::Prefs::SetInt(StarKey(), 1);
    Init(level - 1, Data::GetLevel(), selectScreen.Get());
    return;
  }
  if (auto* t = lbTime.Get()) t->SetText(FormatLeft(kRefillSeconds - elapsed));
}

void ItemLevelStealthView::OnTick() { Tick(engine::Clock::UtcNowTicks()); }

// The mode and the chosen level are stored before the load, so that the new scene can read them.
// The time scale is put back to 1 in case the game was slowed or paused.
void ItemLevelStealthView::StartLevel() {
  UIManager::GameMode = GAME_MODE::STEALTH;
  engine::Tweens::KillAll();
  Data::SetLevelPlayStealth(level);
  if (auto* screen = selectScreen.Get()) screen->OnSelectLevel();
  world().SetTimeScale(1);
  world().LoadScene("GamePlay");
}

void ItemLevelStealthView::ClickBtnPlay() {
  // A passed level replays and stays passed.
  if (numberHeart > 0) {
    // Only spending the last heart starts the wait: going from 3 to 2 stores no time, going from 1
    // to 0 stores the present moment, from which Tick counts.
    if (numberHeart == 1)
      engine::Prefs::SetString(TimeKey(), std::to_string(engine::Clock::UtcNowTicks()));
    engine::Prefs::SetInt(StarKey(), std::max(0, numberHeart - 1));
  }
  PlayUi();
  StartLevel();
}

void ItemLevelStealthView::ClickBtnAds() {
  PlayUi();
  // The reward may arrive after the row has been destroyed. The handle then yields null and
  // nothing starts, where a captured raw pointer would dangle.
  engine::Handle<ItemLevelStealthView> self(this);
  CorvelSDK::MediationManager::RequestReward([self] {
    if (ItemLevelStealthView* row = self.Get()) {
      PlayUi();
      row->StartLevel();
    }
  });
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::ItemLevelStealthView)
