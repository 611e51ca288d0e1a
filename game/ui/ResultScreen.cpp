/*
 * Shows the outcome of an attempt, pays its reward and moves the player on. The Show methods
 * choose a panel and prepare the next level, skin steps or payout in members; the Click methods
 * then act on those members, so a Show method has to run first. Campaign progress reaches Data
 * through SetLevel when a reward is collected. Each payment passes through PayThroughBurst, whose
 * callback adds the coins and then reloads the play scene. Callbacks that need the screen hold a
 * handle and check it, since the screen may be gone by the time they run.
 */
#include "ui/ResultScreen.h"

#include <algorithm>
#include <string>

#include "anim/Animator.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/TextForm.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "foundation/LoadLevel.h"
#include "online/CV_Data.h"
#include "online/MediationManager.h"
#include "online/Rewarded.h"
#include "prefs/Prefs.h"
#include "services/EffectGetMoney.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/HeaderView.h"
#include "ui/Image.h"
#include "ui/MyUtils.h"
#include "ui/RectTransform.h"
#include "ui/Shown.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace Vantor::UI {

namespace {

// An empty handle is skipped, so a layout may leave a label out.
void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* l = label.Get()) l->SetText(text);
}

void SetFill(const engine::Handle<engine::Image>& image, float amount) {
  if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}

void ReloadPlayScene() {
  if (View::MapView* map = View::MapView::Instance()) map->ClickReset();
}

void RefreshHeader() {
  if (HeaderView* header = HeaderView::Instance.Get()) header->UpdateMoney();
}

// Stars towards the next epic skin, as "3/10".
std::string EpicProgressText(int stars) {
  return std::to_string(stars) + "/" + std::to_string(CONFIG::STAR_UNLOCK_EPIC);
}

}  // namespace

void ResultScreen::Describe(engine::TypeBuilder<ResultScreen>& t) {
  t.Field("failObj", &ResultScreen::failObj)
      .Field("loseObj", &ResultScreen::loseObj)
      .Field("winObj", &ResultScreen::winObj)
      .Field("endTutObj", &ResultScreen::endTutObj)
      .Field("winXmasObj", &ResultScreen::winXmasObj)
      .Field("winPvpObj", &ResultScreen::winPvpObj)
      .Field("failPvpObj", &ResultScreen::failPvpObj)
      .Field("lbLevel", &ResultScreen::lbLevel)
      .Field("lbTutorial", &ResultScreen::lbTutorial)
      .Field("animCount", &ResultScreen::animCount)
      .Field("lbCount", &ResultScreen::lbCount)
      .Field("ava", &ResultScreen::ava)
      .Field("progress", &ResultScreen::progress)
      .Field("lbProgress", &ResultScreen::lbProgress)
      .Field("xmasProgress", &ResultScreen::xmasProgress)
      .Field("lbXmasProgress", &ResultScreen::lbXmasProgress)
      .Field("lbMoney", &ResultScreen::lbMoney)
      .Field("lbWinMoney", &ResultScreen::lbWinMoney)
      .Field("contentAva", &ResultScreen::contentAva)
      .Field("animMulti", &ResultScreen::animMulti)
      .Field("btnAds", &ResultScreen::btnAds)
      .Field("btnNo", &ResultScreen::btnNo)
      .Field("btnContinue", &ResultScreen::btnContinue)
      .Field("effect", &ResultScreen::effect)
      .Field("stars", &ResultScreen::stars)
      .Method("ShowLose", &ResultScreen::ShowLose)
      .Method("ClickRevive", &ResultScreen::ClickRevive)
      .Method("ClickReloadLevel", &ResultScreen::ClickReloadLevel)
      .Method("ClickEndTutorial", &ResultScreen::ClickEndTutorial)
      .Method("ClickContinueXmas", &ResultScreen::ClickContinueXmas)
      .Method("ClickGetBaseMoney", &ResultScreen::ClickGetBaseMoney)
      .Method("ClickGetMultiMoney", &ResultScreen::ClickGetMultiMoney)
      .Method("ClickGetMoney", &ResultScreen::ClickGetMoney)
      .Method("SetMulti", &ResultScreen::SetMulti);
}

void ResultScreen::PlaySound(const char* name) const {
  if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance())
    sounds->PlaySoundByName(name);
}

void ResultScreen::OnActivate() {
  std::string caption;
  switch (UIManager::GameMode) {
    case GAME_MODE::STEALTH:
      caption = "LEVEL " + std::to_string(Data::GetLevelPlayStealth());
      break;
    case GAME_MODE::SPECIAL:
      caption = "LEVEL " + std::to_string(Data::GetLevelPlayXmas());
      break;
    case GAME_MODE::NORMAL:
      caption = "LEVEL " + std::to_string(Data::GetLevel());
      break;
    // The other modes, PVP among them, leave the captions as they are.
    default:
      return;
  }
  for (const engine::Handle<engine::Text>& label : lbLevel) SetLabel(label, caption);
}

// --- fail and loss ---------------------------------------------------------------------

void ResultScreen::ShowFail() {
  gameObject().SetActive(true);
  if (UIManager::GameMode == GAME_MODE::PVP) {
    SetShown(failPvpObj, true);
    // A lost PVP match still pays: ClickGetMoney adds this amount to the balance. The other modes
    // leave moneyAdd alone.
    moneyAdd = kPvpLoss;
  } else {
    SetShown(failObj, true);
  }
  SetShown(loseObj, false);
  SetShown(winObj, false);
}

void ResultScreen::GetInfoListEnemy(engine::Transform& row) {
  // The parent has to be read before the move, which changes it. Call this while the row sits
  // under its own parent, because that is the one ClickRevive restores. Without a fail panel the
  // row stays in place but is still recorded.
  cacheParent = row.parent();
  if (engine::GameObject* panel = failObj.Get()) row.SetParent(&panel->transform(), false);
  info = &row;
}

void ResultScreen::ShowLose() {
  gameObject().SetActive(true);
  SetShown(failObj, false);
  SetShown(loseObj, true);
  SetShown(winObj, false);
}

void ResultScreen::ClickRevive() {
  if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance())
    sounds->StopSound("Clock");
  PlaySound("UI");
  // Everything that ends the fail screen sits in the callback, so until it runs the tap has only
  // changed the sound. The handle covers a screen destroyed in the meantime.
  engine::Handle<ResultScreen> self = this;
  CorvelSDK::MediationManager::RequestReward([self] {
    ResultScreen* screen = self.Get();
    if (!screen) return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowGameScreen();
    screen->gameObject().SetActive(false);
    // Closed with the screen, so a later win does not wake its count-down for a frame.
    SetShown(screen->failObj, false);
    if (engine::Transform* row = screen->info.Get())
      row->SetParent(screen->cacheParent.Get(), false);
    if (Controller::PlayerController* hero = Controller::PlayerController::Instance.Get())
      hero->Revive();
  });
}

void ResultScreen::ClickReloadLevel() {
  PlaySound("UI");
  if (UIManager::GameMode == GAME_MODE::STEALTH) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSelectLevelStealth();
    return;
  }
  ReloadPlayScene();
}

// --- campaign, PVP and stealth wins ---------------------------------------------------------

void ResultScreen::SetRewardButtons(bool interactable) {
  if (engine::Button* b = btnAds.Get()) b->SetInteractable(interactable);
  if (engine::Button* b = btnNo.Get()) b->SetInteractable(interactable);
}

engine::Routine ResultScreen::EnableRewardButtonsAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  SetRewardButtons(true);
}

// Campaign results stay in memory here: nextLevel and progressSkin are stored only by SetLevel.
// Two things are written at once, namely the mark of a first stealth win and, through
// RunSkinProgress, the number of the next skin to unlock.
void ResultScreen::ShowWin(bool isDelay) {
  const int level = Data::GetLevel();
  const GAME_MODE mode = UIManager::GameMode;
  PlaySound("Win");
  gameObject().SetActive(true);
  SetShown(failObj, false);
  SetShown(loseObj, false);

  if (mode == GAME_MODE::PVP || mode == GAME_MODE::STEALTH) {
    SetShown(winPvpObj, true);
  } else {
    SetShown(winObj, true);
  }
  if (mode == GAME_MODE::STEALTH) {
    const std::string key =
        Data::NumberedKey(CONFIG::KEY_STEALTH_STAR_PREFIX, Data::GetLevelPlayStealth());
    // A level without an entry reads 0 and counts as a first win, paying 110. The -1 stored below
    // makes later wins of the same level pay 90. The mark is set when the panel is shown, after
    // the amount has been chosen.
    const bool firstWin = engine::Prefs::GetInt(key, 0) >= 0;
    moneyAdd = firstWin ? kStealthFirstWin : kStealthAgain;
    SetLabel(lbWinMoney, "<sprite=0>" + std::to_string(moneyAdd));
    if (firstWin) engine::Prefs::SetInt(key, -1);
  }

  // This has to come before RunSkinProgress, which may switch the buttons off again for an unlock.
  // In the other order, the enabling branch would undo that hold.
  if (isDelay) {
    SetRewardButtons(false);
    StartRoutine(EnableRewardButtonsAfter(kRatingHold));
  } else {
    SetRewardButtons(true);
  }

  // Only a campaign win advances: after level 7 the next is 8, while a PVP or stealth win keeps 7.
  nextLevel = mode == GAME_MODE::NORMAL ? level + 1 : level;

  const std::vector<SkinData>& skins = GameData::SkinDataMain();
  // The empty test comes first because back() needs an element. The last entry is taken as the
  // final unlock: if it opens at level 30, a win at 30 still shows the bar and a win at 31 hides
  // it.
  if (skins.empty() || level > skins.back().levelUnlockSkin) {
    SetShown(contentAva, false);
    return;
  }
  SetShown(contentAva, true);
  // Reloaded for each win, because RunSkinProgress advances only the copy in memory. A win that
  // was never collected therefore does not count as a step.
  progressSkin = Data::GetProgressSkin();
  if (mode == GAME_MODE::NORMAL) RunSkinProgress(level);

  if (mode != GAME_MODE::NORMAL) return;
  const std::vector<int>& xmas = GameData::LevelUnlockXmas();
  // Both checks use the level to come, so the flag goes up on the win leading into it: with 5 in
  // the list, winning level 4 sets it. For stealth only the first listed level counts.
  if (std::find(xmas.begin(), xmas.end(), nextLevel) != xmas.end()) UIManager::ShowPopupXmas = true;
  const std::vector<int>& stealth = GameData::LevelStealth();
  if (!stealth.empty() && nextLevel == stealth.front()) UIManager::ShowStealthXmas = true;
}

// Levels 1 and 2 ignore the step total: level 1 with 0 steps gives 0 to 50, and level 2 with 1
// step gives 50 to 100. An end of 100 is what makes RunSkinProgress unlock a skin.
ResultScreen::BarSpan ResultScreen::SkinProgressSpan(int level, int progressSkin) {
  // Kept as a float so the divisions below are real ones; with an int, every unfinished step count
  // would divide to 0.
  constexpr float kSteps = CONFIG::TOTAL_STEP_GET_SKIN;
  // Whole percentages: 2/3 of the way reads 66%, not 67%.
  BarSpan span{static_cast<float>(static_cast<int>(progressSkin / kSteps * 100)),
               static_cast<float>(static_cast<int>((progressSkin + 1) / kSteps * 100))};
  // The first skin comes after two wins, so the first two levels fill the bar in halves.
  if (level <= 2) span = {level * 50.0f - 50, (progressSkin + 1) * 50.0f};
  return span;
}

void ResultScreen::RunSkinProgress(int level) {
  const BarSpan span = SkinProgressSpan(level, progressSkin);
  // The start value is set directly, so the bar does not show an older fill before the tween's
  // first update.
  SetLabel(lbProgress, std::to_string(static_cast<int>(span.from)) + "%");
  SetFill(progress, span.from / 100);
  engine::Handle<ResultScreen> self = this;
  engine::Tweens::To(span.from, span.to, kBarSeconds, [self](float value) {
    if (ResultScreen* s = self.Get()) {
      SetLabel(s->lbProgress, std::to_string(static_cast<int>(value)) + "%");
      SetFill(s->progress, value / 100);
    }
  }).SetTarget(this);

  // Read before the stored number is raised below, so the icon and the unlock screen both show the
  // skin just completed: with 4 stored, 4 is shown and 5 is saved.
  const int skin = Data::GetCurretSkinUnlock();
  if (engine::Image* icon = ava.Get())
    icon->SetSpritePath("Img/IconSkin/Char_" + std::to_string(skin));

  // The buttons stay off until the unlock screen has been opened, so the reward cannot be
  // collected and the scene reloaded before that. The 0.75 s delay outlasts the 0.5 s bar, which
  // is full by then. The step count restarts at 0 for the next skin.
  if (span.to >= 100) {
    SetRewardButtons(false);
    StartRoutine(ShowUnlockAfterDelay(skin));
    Data::SetCurrentSkinUnlock(skin + 1);
    progressSkin = 0;
  } else {
    progressSkin += 1;
  }
}

engine::Routine ResultScreen::ShowUnlockAfterDelay(int skin) {
  co_await engine::WaitSeconds(kUnlockDelay);
  if (UIManager* ui = UIManager::Instance()) ui->ShowUnlockAvaScreen(skin);
  // Runs even without a UI manager, otherwise the buttons would stay off and the win could not be
  // collected.
  SetRewardButtons(true);
}

// The payment is a callback so that it can wait for the burst. The callers copy the amount into
// it, so it does not depend on this screen still being there.
void ResultScreen::PayThroughBurst(const engine::Button* from, std::function<void()> pay) {
  EffectGetMoney* burst = effect.Get();
  if (!burst) {
    pay();
    return;
  }
  // Without a button or its RectTransform only the placement is skipped; the burst still plays
  // from where it is, and the payment still follows.
  if (from)
    if (auto* rect = from->gameObject().GetComponent<engine::RectTransform>())
      burst->transform().SetLocalPosition(
          EffectGetMoney::LocalPositionAt(burst->transform(), EffectGetMoney::ScreenCentre(*rect)));
  burst->Play(std::move(pay));
}

void ResultScreen::ClickGetBaseMoney() {
  PlaySound("Collect_money");
  // The level is stored before the payment, because the payment ends in a reload and the next room
  // must be chosen by then. The buttons go off so a second tap cannot pay again while the burst
  // plays.
  SetLevel();
  SetRewardButtons(false);
  PayThroughBurst(btnNo.Get(), [] {
    // The balance is read when the payment runs, not at the tap, so coins added in between are
    // kept.
    Data::SetMoney(MyUtils::SumMoney(Data::GetMoney(), CONFIG::MONEY_WIN));
    RefreshHeader();
    ReloadPlayScene();
  });
}

void ResultScreen::ClickGetMultiMoney() {
  PlaySound("Collect_money");
  SetRewardButtons(false);
  engine::Handle<ResultScreen> self = this;
  // Here SetLevel waits until the reward is granted, unlike in ClickGetBaseMoney, so an unfinished
  // video leaves the stored level and skin steps untouched. With the default multi of 5 the
  // payment is five times MONEY_WIN.
  auto paid = [self](bool logged) {
    ResultScreen* s = self.Get();
    if (!s) return;
    s->SetLevel();
    if (logged) engine::Log::Info("reward effect");
    const int amount = s->multi * CONFIG::MONEY_WIN;
    s->PayThroughBurst(s->btnAds.Get(), [amount] {
      Data::SetMoney(MyUtils::SumMoney(Data::GetMoney(), amount));
      ReloadPlayScene();
    });
  };
  // With this switch on, the reward is paid directly and no video is requested.
  if (CONFIG::IS_HACK_ADS) {
    paid(false);
    return;
  }
  // Any answer but a watched video hands both buttons back: the win is still there to collect.
  auto answer = [self, paid](bool earned) {
    engine::Log::Info("==> show reward:" + engine::FormatBool(earned));
    if (earned) {
      paid(true);
    } else if (ResultScreen* s = self.Get()) {
      s->SetRewardButtons(true);
    }
  };
  // Both branches hand over the same callback, so a missing ad manager uses the same
  // pay-or-re-enable logic.
  if (CorvelSDK::MediationManager* ads = CorvelSDK::MediationManager::Instance()) {
    ads->ShowRewarded(answer);
  } else {
    CorvelSDK::Rewarded::NoAdsAvailable(answer);
  }
}

void ResultScreen::ClickGetMoney(int) {
  PlaySound("Collect_money");
  // Copied at the tap, so a later change of moneyAdd does not alter this payment. SetLevel is not
  // called, which leaves the campaign level and skin steps as they were.
  const int amount = moneyAdd;
  PayThroughBurst(btnNo.Get(), [amount] {
    Data::SetMoney(MyUtils::SumMoney(Data::GetMoney(), amount));
    RefreshHeader();
    // Set before the reload, so the scene starts again in campaign mode.
    UIManager::GameMode = GAME_MODE::NORMAL;
    ReloadPlayScene();
  });
}

void ResultScreen::SetMulti(int) {}

// Draws until a room fits, at most 50 times, so a narrow range cannot loop forever. A draw is
// refused when it is above the limit, repeats the last room, or is a multiple of ten while bosses
// are off: 40 is then never returned.
int ResultScreen::PickReplayRoom(int next, bool bossOn, int lastLevel) {
  const int max = bossOn ? LoadLevel::kLimitWithBoss : LoadLevel::kLimitWithoutBoss;
  for (int attempt = 0; attempt < kReplayAttempts; ++attempt) {
    // With bosses on, a next level such as 120 takes a multiple of ten on the first pass, while
    // 121 goes on to the ordinary draw. The last room is not compared here, so a boss room may
    // come twice running.
    if (bossOn && next % 10 == 0) return 10 * engine::Random::RangeInt(1, LoadLevel::kBossRooms);
    const int r = engine::Random::RangeInt(LoadLevel::kRandomFirst, LoadLevel::kRandomLast);
    if (r <= max && r >= LoadLevel::kRandomFirst && r != lastLevel && (bossOn || r % 10 != 0))
      return r;
  }
  return 0;
}

void ResultScreen::SetLevel() {
  // The room just played has to be saved before SetPlayLevel replaces it. PickReplayRoom receives
  // it below in order to avoid repeating it.
  Data::SetLastLevel(Data::GetPlayLevel());
  Data::SetLevel(nextLevel);
  engine::Log::Info("-----set level:" + std::to_string(nextLevel));
  Data::SetProgressSkin(progressSkin);
  const bool bossOn = CorvelSDK::CV_Data::GetBoolData("show_boss");
  const int max = bossOn ? LoadLevel::kLimitWithBoss : LoadLevel::kLimitWithoutBoss;
  // Up to the limit the room number equals the level. Beyond it the level keeps counting while the
  // room is drawn from earlier ones.
  if (nextLevel <= max) {
    Data::SetPlayLevel(nextLevel);
    return;
  }
  // A result of 0 leaves the play level unchanged, so the same room is played again.
  if (const int room = PickReplayRoom(nextLevel, bossOn, Data::GetLastLevel()); room != 0)
    Data::SetPlayLevel(room);
}

// --- tutorial --------------------------------------------------------------------------------

void ResultScreen::ShowEndTutorial() {
  PlaySound("Win");
  SetLabel(lbTutorial, "TUTORIAL " + std::to_string(LoadLevel::GetIndexTutorial()));
  gameObject().SetActive(true);
  SetShown(endTutObj, true);
}

void ResultScreen::ClickEndTutorial() {
  PlaySound("UI");
  // Saved first, so the tutorial progress is recorded before the scene reloads.
  LoadLevel::SaveRoomTutorial();
  ReloadPlayScene();
}

// --- Christmas -------------------------------------------------------------------------------

void ResultScreen::ShowWinXmas(int numbStar) {
  PlaySound("Win");
  gameObject().SetActive(true);
  SetShown(failObj, false);
  SetShown(loseObj, false);
  SetShown(winXmasObj, true);
  // All stars go off first, since an earlier win may have lit more. The size check below keeps a
  // numbStar of 5 within a row of three.
  for (const engine::Handle<engine::GameObject>& star : stars) SetShown(star, false);
  for (int i = 0; i < numbStar && i < static_cast<int>(stars.size()); ++i) SetShown(stars[i], true);

  constexpr int kEpic = CONFIG::STAR_UNLOCK_EPIC;
  // The total is read once before this level's stars are stored and once after, so the bar can run
  // from the old count to the new one. Moving the write above this line would leave it nothing to
  // show.
  const int before = Data::GetCountStarXmas() % kEpic;
  SetLabel(lbXmasProgress, EpicProgressText(before));
  SetFill(xmasProgress, static_cast<float>(before) / kEpic);
  engine::Prefs::SetInt(Data::NumberedKey(CONFIG::KEY_XMAS_STAR_PREFIX, Data::GetLevelPlayXmas()),
                        numbStar);
  const int after = Data::GetCountStarXmas() % kEpic;
  // A smaller remainder means a multiple of kEpic was passed. With kEpic at 10, going from 28 to
  // 31 stars gives 8 and then 1, so the bar runs from 8 to a full 10 instead of back to 1.
  const int target = after < before ? kEpic : after;

  // Continue stays off while the bar moves. At the end it comes back at once, or, when the bar is
  // full, only after ShowEpicAfterDelay has opened the epic screen.
  if (engine::Button* b = btnContinue.Get()) b->SetInteractable(false);
  engine::Handle<ResultScreen> self = this;
  engine::Tweens::To(static_cast<float>(before), static_cast<float>(target), kBarSeconds,
                     [self](float value) {
                       if (ResultScreen* s = self.Get()) {
                         SetLabel(s->lbXmasProgress, EpicProgressText(static_cast<int>(value)));
                         SetFill(s->xmasProgress, value / kEpic);
                       }
                     })
      .OnComplete([self, target] {
        ResultScreen* s = self.Get();
        if (!s) return;
        if (target == kEpic) {
          s->StartRoutine(s->ShowEpicAfterDelay());
        } else if (engine::Button* b = s->btnContinue.Get()) {
          b->SetInteractable(true);
        }
      })
      .SetTarget(this);
  UIManager::GameMode = GAME_MODE::SPECIAL;
}

// Starts when the bar has finished, so this delay adds to the bar's time, whereas the one in
// ShowUnlockAfterDelay runs alongside it.
engine::Routine ResultScreen::ShowEpicAfterDelay() {
  co_await engine::WaitSeconds(kUnlockDelay);
  if (UIManager* ui = UIManager::Instance()) ui->ShowUnlockAvaEpicScreen();
  if (engine::Button* b = btnContinue.Get()) b->SetInteractable(true);
}

void ResultScreen::ClickContinueXmas() {
  PlaySound("UI");
  // Raised before the mode change, so the request is already in place when the main mode opens.
  UIManager::ShowPopupSelectLevelXmas = true;
  if (UIManager* ui = UIManager::Instance()) ui->ChangeMainMode();
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::ResultScreen)
