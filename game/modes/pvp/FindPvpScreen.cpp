/*
 * Plays a timed search before a duel. ClickFind lowers the stored duel count, fills in both bots'
 * avatars while their panels are still to be revealed, and starts the Reveal routine. Reveal shows
 * the panels in random order, then hides the screen and hands over to UIManager. Meanwhile OnTick
 * advances the search clock for as long as isCountTime is set.
 */
#include "modes/pvp/FindPvpScreen.h"

#include <cstdio>

#include "core/Random.h"
#include "core/StaticReset.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "modes/pvp/PvpMachine.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "tween/Tweens.h"
#include "ui/GAME_MODE.h"
#include "ui/HomeScreen.h"
#include "ui/Image.h"
#include "ui/Shown.h"
#include "ui/Text.h"
#include "ui/UIManager.h"

namespace Vantor::UI {

// Back to its first value when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kFindStaticsReset = engine::StaticReset::Keep(FindPvpScreen::Instance);

namespace {

constexpr float kRevealMin = 1.0f;
constexpr float kRevealMax = 1.6f;
constexpr float kStartAfterReveal = 1.0f;

void ShowAvatar(engine::Image* image, int skinId) {
  // A negative id is what PvpMachine::GetSkinId returns for a missing bot; the image then keeps
  // what it had.
  if (!image || skinId < 0) return;
  image->SetSpritePath(FindPvpScreen::AvatarPath(skinId));
  image->SetNativeSize();
}

}  // namespace

void FindPvpScreen::Describe(engine::TypeBuilder<FindPvpScreen>& t) {
  t.Field("bot1", &FindPvpScreen::bot1)
      .Field("bot2", &FindPvpScreen::bot2)
      .Field("ava1", &FindPvpScreen::ava1)
      .Field("ava2", &FindPvpScreen::ava2)
      .Field("ava3", &FindPvpScreen::ava3)
      .Field("contentFind", &FindPvpScreen::contentFind)
      .Field("contentTime", &FindPvpScreen::contentTime)
      .Field("lbTime", &FindPvpScreen::lbTime)
      .Field("botId", &FindPvpScreen::botId)
      .Method("ClickFind", &FindPvpScreen::ClickFind)
      .Method("ClickBack", &FindPvpScreen::ClickBack);
}

std::string FindPvpScreen::AvatarPath(int skinId) {
  return "Img/AvaShop/Player_" + std::to_string(skinId);
}

std::string FindPvpScreen::TimeText(float seconds) {
  const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  char text[16];
  // Fractions are cut off, so 75.9 seconds reads "01:15". Minutes wrap at 100 to stay two digits
  // wide: 6000 seconds reads "00:00".
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 100, whole % 60);
  return text;
}

void FindPvpScreen::OnCreate() { Instance = this; }

void FindPvpScreen::Show() {
  gameObject().SetActive(true);
  UpdateAvaSkin();
}

void FindPvpScreen::UpdateAvaSkin() { ShowAvatar(ava1.Get(), Data::GetSkinPlayer()); }

void FindPvpScreen::ClickFind() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->HideShopPvp();
  // The count drops when the search begins, not when the duel does. A missing key counts as the
  // full daily allowance.
  engine::Prefs::SetInt(CONFIG::KEY_NUMB_PVP,
                        engine::Prefs::GetInt(CONFIG::KEY_NUMB_PVP, HomeScreen::kFreePvpPerDay) - 1);
  if (PvpMachine* machine = PvpMachine::Instance()) {
    ShowAvatar(ava2.Get(), machine->GetSkinId(0));
    ShowAvatar(ava3.Get(), machine->GetSkinId(1));
  }
  SetShown(contentFind, false);
  SetShown(contentTime, true);
  countTime = 0;
  isCountTime = true;
  if (engine::Text* label = lbTime.Get()) label->SetText(TimeText(countTime));
  StartRoutine(Reveal());
}

// The waits add up to between 3 seconds (1 + 1 + 1) and 4.2 seconds (1.6 + 1.6 + 1). The order is
// drawn once, so the second step shows the other panel.
engine::Routine FindPvpScreen::Reveal() {
  const bool botOneFirst = engine::Random::RangeInt(0, 1) == 0;
  co_await engine::WaitSeconds(engine::Random::Range(kRevealMin, kRevealMax));
  SetShown(botOneFirst ? bot1 : bot2, true);
  co_await engine::WaitSeconds(engine::Random::Range(kRevealMin, kRevealMax));
  SetShown(botOneFirst ? bot2 : bot1, true);
  co_await engine::WaitSeconds(kStartAfterReveal);
  isCountTime = false;
  // No wait follows this line, so the routine still reaches StartPvp although its own object is
  // now inactive.
  gameObject().SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->StartPvp();
}

void FindPvpScreen::OnTick() {
  if (!isCountTime) return;
  countTime += world().deltaTime();
  if (engine::Text* label = lbTime.Get()) label->SetText(TimeText(countTime));
}

void FindPvpScreen::ClickBack() {
  UIManager* ui = UIManager::Instance();
  // The mode must be set before the scene loads, and the tweens are killed first because their
  // callbacks may hold objects of the scene being left.
  auto back = [] {
    UIManager::GameMode = GAME_MODE::NORMAL;
    engine::Tweens::KillAll();
    engine::World::Current().LoadScene("GamePlay");
  };
  if (ui)
    ui->ShowTransitionScreen(false, back);
  else
    back();
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::FindPvpScreen)
