/*
 * Drives the home screen: which mode buttons and badges appear, how campaign progress is drawn,
 * and how play or another mode is started. OnActivate refreshes what can change between showings,
 * while OnBegin decides the buttons, opens requested popups and renews the daily duels. Changing
 * mode means writing the static UIManager::GameMode and reloading the play scene, whose screens
 * then read the new value. The duel count lives in Prefs and is read again at each use, so the
 * badge and the duel button work from the same number.
 */
#include "ui/HomeScreen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "controller/hero/PlayerController.h"
#include "core/Clock.h"
#include "core/DateTime.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "foundation/LoadLevel.h"
#include "modes/stealth/StealthPopup.h"
#include "modes/tutorial/TutorialController.h"
#include "modes/xmas/XmasPopup.h"
#include "online/CV_Data.h"
#include "online/MediationManager.h"
#include "online/Rewarded.h"
#include "prefs/Prefs.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "services/AdMediation.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Shown.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

ENGINE_COMPONENT(Vantor::UI::HomeScreen)

namespace Vantor::UI {

namespace {

// The rewarded unit is initialised and has a video loaded.
bool RewardedAdReady(engine::World& world) {
  auto* rewarded = world.FindObjectOfType<CorvelSDK::Rewarded>();
  auto* ads = world.GetSystem<engine::AdMediation>();
  return rewarded && rewarded->isInit() && ads && ads->IsRewardedAdReady(rewarded->adUnitId());
}

void ReloadPlayScene(engine::World& world) {
  // Running tweens are ended before the load, so none goes on driving objects of the scene being
  // left.
  engine::Tweens::KillAll();
  world.LoadScene("GamePlay");
}

}  // namespace

void HomeScreen::Describe(engine::TypeBuilder<HomeScreen>& t) {
  t.Field("imgProgress", &HomeScreen::imgProgress)
      .Field("imgIcon", &HomeScreen::imgIcon)
      .Field("sprIcons", &HomeScreen::sprIcons)
      .Field("colorPass", &HomeScreen::colorPass)
      .Field("colorSelect", &HomeScreen::colorSelect)
      .Field("notifyShop", &HomeScreen::notifyShop)
      .Field("notifySpecial", &HomeScreen::notifySpecial)
      .Field("input", &HomeScreen::input)
      .Field("uiNormal", &HomeScreen::uiNormal)
      .Field("btnSpecialMode", &HomeScreen::btnSpecialMode)
      .Field("btnMainMode", &HomeScreen::btnMainMode)
      .Field("btnPvp", &HomeScreen::btnPvp)
      .Field("btnStealth", &HomeScreen::btnStealth)
      .Field("iconNotifyPvp", &HomeScreen::iconNotifyPvp)
      .Field("lbNumbPvp", &HomeScreen::lbNumbPvp)
      .Field("iconAdsPvp", &HomeScreen::iconAdsPvp)
      .Field("hintPvp", &HomeScreen::hintPvp)
      .Field("startObj", &HomeScreen::startObj)
      .Field("btnShop", &HomeScreen::btnShop);
  t.Method("ClickStartGame", &HomeScreen::ClickStartGame)
      .Method("ClickChangeModeSpecial", &HomeScreen::ClickChangeModeSpecial)
      .Method("PlayStealthMode", &HomeScreen::PlayStealthMode)
      .Method("ClickChangeModeMain", &HomeScreen::ClickChangeModeMain)
      .Method("HideNotifySpecial", &HomeScreen::HideNotifySpecial)
      .Method("ClickPlayPvp", &HomeScreen::ClickPlayPvp)
      .Method("GoToLevel", &HomeScreen::GoToLevel)
      .Method("ShowShopScreen", &HomeScreen::ShowShopScreen)
      .Method("ShowSettingPopup", &HomeScreen::ShowSettingPopup);
}

// Levels run in blocks of ten: 1 gives 0, 7 gives 6, 10 gives 9 and 11 starts again at 0.
// Multiples of ten need their own case, since the remainder minus one would be -1.
int HomeScreen::CurrentDot(int level) { return level % 10 == 0 ? 9 : level % 10 - 1; }

int HomeScreen::CountWardrobe(std::string_view wardrobe) {
  // Entries are separated by commas, so "1,4,7" has two commas and counts as 3.
  return static_cast<int>(std::count(wardrobe.begin(), wardrobe.end(), ',')) + 1;
}

std::optional<int> HomeScreen::ParseLevel(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus sign but not a plus, so a leading plus is removed by hand: " +12 "
  // becomes 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12a" stops at the letter and is refused, as is a number too
  // large for int, which sets ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool HomeScreen::IsNewDay(int64_t storedTicks, int64_t nowTicks) {
  if (!engine::DateTime::IsValidTicks(storedTicks)) return true;
  const engine::DateTime stored(storedTicks);
  const engine::DateTime now(nowTicks);
  // Compares calendar dates, not elapsed time: 23:59 to 00:01 is a new day, while 00:01 to 23:59
  // is not. A clock set back to an earlier date also counts as another day.
  return stored.Day() != now.Day() || stored.Month() != now.Month() || stored.Year() != now.Year();
}

void HomeScreen::OnBegin() {
  const int level = Data::GetLevel();
  const GAME_MODE mode = UIManager::GameMode;
  const bool normal = mode == GAME_MODE::NORMAL;
  SetShown(btnMainMode, mode == GAME_MODE::SPECIAL || mode == GAME_MODE::STEALTH);
  SetShown(btnSpecialMode, normal);
  // The special mode button needs level 6 or higher, even in the campaign, so this overrides the
  // line above.
  if (level < 6) {
    SetShown(btnSpecialMode, false);
  } else {
    SetShown(notifySpecial, false);
  }
  // Duels open at level 10. The hint returns on each load until ClickPlayPvp stores a 1 under
  // KEY_HINT_PVP.
  if (level > 9) {
    SetShown(btnPvp, normal);
    if (engine::Prefs::GetInt(CONFIG::KEY_HINT_PVP, 0) == 0) SetAllShown(hintPvp, true);
  } else {
    SetShown(btnPvp, false);
  }
  const std::vector<int>& stealthLevels = GameData::LevelStealth();
  // The empty test must come first, because front() on an empty vector is undefined. The first
  // listed level serves as the threshold.
  SetShown(btnStealth, normal && !stealthLevels.empty() && level >= stealthLevels.front());
  // Comes after the button rules so that a tutorial room can hide whatever uiNormal lists,
  // whatever those rules chose.
  if (LoadLevel::CheckTutorialRoom() != -1) SetAllShown(uiNormal, false);

  if (UIManager::ShowPopupXmas) {
    // These static flags outlive a scene load. Each is cleared once handled, so the next load does
    // not open the same popup again; here that happens even when the mode is closed.
    UIManager::ShowPopupXmas = false;
    if (Popup::XmasPopup::isModeOpen) {
      if (UIManager* ui = UIManager::Instance()) ui->ShowXmasPopup();
      Data::SetClickXmas(1);
    }
  }
  if (UIManager::ShowStealthXmas) {
    UIManager::ShowStealthXmas = false;
    if (Popup::StealthPopup::isModeOpen) {
      if (UIManager* ui = UIManager::Instance()) ui->ShowStealthPopup();
    }
  }
  if (UIManager::ShowPopupSelectLevelXmas) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSelectLevelXmas();
    UIManager::ShowPopupSelectLevelXmas = false;
  }
  // In the campaign this has the last word on the badge, whatever was set above. It runs after the
  // popup step because that step may have just stored the click value tested here.
  if (normal) SetShown(notifySpecial, Popup::XmasPopup::isModeOpen && Data::GetClickXmas() == 1);

  // The renewal has to precede the badge, which reads the count that the renewal may rewrite.
  ResetDailyPvp();
  ShowPvpBadge();

  if (mode == GAME_MODE::STEALTH) {
    SetAllShown(startObj, false);
    StartRoutine(ShowStartAfterDelay());
  }
}

void HomeScreen::ResetDailyPvp() {
  const std::string stored = engine::Prefs::GetString(CONFIG::KEY_TIME_PVP, "0");
  int64_t storedTicks = -1;
  const char* end = stored.data() + stored.size();
  auto [ptr, ec] = std::from_chars(stored.data(), end, storedTicks);
  // An unreadable stamp counts as another day, which only hands out the day's duels.
  if (ec != std::errc() || ptr != end) storedTicks = -1;
  const int64_t now = engine::Clock::NowTicks();
  if (!IsNewDay(storedTicks, now)) return;
  engine::Prefs::SetString(CONFIG::KEY_TIME_PVP, std::to_string(now));
  // Sets the count instead of adding to it, so unused duels do not pile up: 2 left over yesterday
  // still means 3 today.
  engine::Prefs::SetInt(CONFIG::KEY_NUMB_PVP, kFreePvpPerDay);
}

void HomeScreen::ShowPvpBadge() {
  const int left = engine::Prefs::GetInt(CONFIG::KEY_NUMB_PVP, kFreePvpPerDay);
  // The two icons exclude each other: a count above zero shows the number, while zero or less
  // shows the ad icon and leaves the number's text alone.
  SetShown(iconNotifyPvp, left > 0);
  SetShown(iconAdsPvp, left <= 0);
  if (left > 0 && lbNumbPvp) lbNumbPvp->SetText(std::to_string(left));
}

engine::Routine HomeScreen::ShowStartAfterDelay() {
  co_await engine::WaitSeconds(kStealthStartDelay);
  SetAllShown(startObj, true);
}

void HomeScreen::OnActivate() {
  RefreshShopBadge();
  // The dots describe campaign progress, so other modes skip them and hide the block icon.
  if (UIManager::GameMode != GAME_MODE::NORMAL) {
    if (imgIcon) imgIcon->gameObject().SetActive(false);
    return;
  }
  RefreshLevelDots();
}

void HomeScreen::RefreshShopBadge() {
  const int level = Data::GetLevel();
  const int owned = CountWardrobe(Data::GetWardrobe());
  const auto& skins = GameData::SkinDataMain();
  const int reachable =
      static_cast<int>(std::count_if(skins.begin(), skins.end(), [level](const SkinData& s) {
        // The strict comparison means a skin with unlock level 5 counts from level 6. At level 8,
        // skins unlocking at 0, 3, 6 and 9 give 3 reachable; a wardrobe of two leaves one to get,
        // so the badge appears if the money also suffices.
        return s.levelUnlockSkin < level;
      }));
  SetShown(notifyShop, Data::GetMoney() >= CONFIG::MONEY_UNLOCK_SKIN && owned < reachable);
}

void HomeScreen::RefreshLevelDots() {
  const int level = Data::GetLevel();
  // At level 23 the index is 2: dots 0 and 1 are drawn as passed, dot 2 is highlighted and
  // slightly taller, and the rest are white.
  const int current = CurrentDot(level);
  for (size_t i = 0; i < imgProgress.size(); ++i) {
    engine::Image* dot = imgProgress[i].Get();
    if (!dot) continue;
    const int index = static_cast<int>(i);
    if (index < current) {
      dot->SetColor(colorPass);
      dot->transform().SetLocalScale({1, 1, 1});
    } else if (index == current) {
      dot->SetColor(colorSelect);
      dot->transform().SetLocalScale({1, 1.1f, 1});
    } else {
      dot->SetColor(engine::Color::White());
      dot->transform().SetLocalScale({1, 1, 1});
    }
  }
  if (engine::Image* icon = imgIcon.Get(); icon && sprIcons.size() >= 2) {
    // The sprite alternates with each block of ten: level 15 gives 1, odd, so sprite 0; level 23
    // gives 2, even, so sprite 1.
    icon->SetSprite(sprIcons[(level / 10) % 2 == 0 ? 1 : 0]);
  }
}

void HomeScreen::ClickStartGame() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowGameScreen();
  // A tutorial room's lesson starts the hero and the foes at the player's first tap.
  if (auto* tutorial = TutorialController::Instance.Get()) tutorial->Play();
}

void HomeScreen::ClickChangeModeSpecial() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSelectLevelXmas();
}

void HomeScreen::PlayStealthMode() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSelectLevelStealth();
}

void HomeScreen::ClickChangeModeMain() {
  // Set before the reload, because the screens of the new scene choose their layout from it.
  UIManager::GameMode = GAME_MODE::NORMAL;
  ReloadPlayScene(world());
}

void HomeScreen::HideNotifySpecial() { SetShown(notifySpecial, false); }

void HomeScreen::ClickPlayPvp() {
  const bool freeDuel = engine::Prefs::GetInt(CONFIG::KEY_NUMB_PVP, kFreePvpPerDay) > 0;
  const bool adDuel =
      RewardedAdReady(world()) &&
      CorvelSDK::CV_Data::GetBoolData(std::string(CorvelSDK::MediationManager::kAdsEnabledFlag));
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Decided before the transition starts, so a refusal shows just a notice and never covers the
  // screen.
  if (!freeDuel && !adDuel) {
    ui->ShowNotify("No Ads Available!");
    return;
  }
  // The transition and the video both finish later, when this screen may be gone. The callbacks
  // therefore hold a handle and look the screen up again instead of capturing this.
  engine::Handle<HomeScreen> self(this);
  ui->ShowTransitionScreen(false, [self] {
    HomeScreen* home = self.Get();
    if (!home) return;
    engine::Prefs::SetInt(CONFIG::KEY_HINT_PVP, 1);
    // Read again because the callback runs later than the tap. With a duel left, the mode changes
    // and no video is asked for.
    const int left = engine::Prefs::GetInt(CONFIG::KEY_NUMB_PVP, kFreePvpPerDay);
    if (left > 0) {
      UIManager::GameMode = GAME_MODE::PVP;
      ReloadPlayScene(home->world());
      return;
    }
    auto grant = [self] {
      HomeScreen* h = self.Get();
      if (!h) return;
      UIManager::GameMode = GAME_MODE::PVP;
      // An earned video adds one duel to the stored count, so 0 becomes 1 before the scene
      // reloads.
      engine::Prefs::SetInt(CONFIG::KEY_NUMB_PVP,
                            engine::Prefs::GetInt(CONFIG::KEY_NUMB_PVP, kFreePvpPerDay) + 1);
      ReloadPlayScene(h->world());
    };
    if (CONFIG::IS_HACK_ADS) {
      grant();
      return;
    }
    auto* manager = home->world().FindObjectOfType<CorvelSDK::MediationManager>();
    auto* rewarded = home->world().FindObjectOfType<CorvelSDK::Rewarded>();
    // An uninitialised unit never answers, which would leave the screen covered.
    if (!manager || !rewarded || !rewarded->isInit()) {
      home->RecoverFromFailedPvpAd();
      return;
    }
    manager->ShowRewarded([self, grant](bool earned) {
      if (earned) {
        grant();
      } else if (HomeScreen* h = self.Get()) {
        h->RecoverFromFailedPvpAd();
      }
    });
  });
}

void HomeScreen::RecoverFromFailedPvpAd() {
  // Undoes the covering step after an ad that failed or was not earned: the screen is made active
  // again, then the transition runs with the opposite flag and no follow-up.
  gameObject().SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->ShowTransitionScreen(true, nullptr);
}

void HomeScreen::ShowShopScreen() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowShopScreen();
}

void HomeScreen::ShowSettingPopup() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSettingPopup();
}

void HomeScreen::GoToLevel() {
  if (!input) return;
  const std::optional<int> level = ParseLevel(input->text);
  if (!level) return;
  // Both the campaign level and the level to play are written, so the reloaded scene finds them in
  // agreement. The game mode is left as it was.
  Data::SetLevel(*level);
  Data::SetPlayLevel(*level);
  ReloadPlayScene(world());
}

}  // namespace Vantor::UI
