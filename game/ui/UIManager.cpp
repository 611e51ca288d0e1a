/*
 * Switches the play scene's screens and popups and records which one is current. OnBegin sets up
 * the first screen from GameMode; later the Show methods report their code through SetCurrent,
 * hide what they replace and hand the details to the screen itself. Popups are built from
 * templates on first use by LoadPopup and then kept. _currentScreen holds the code on top, and
 * _cacheScreen the one to return to when the rate popup closes. Scene references may be empty, in
 * which case that step is skipped.
 */
#include "ui/UIManager.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "modes/pvp/FindPvpScreen.h"
#include "modes/xmas/SelectLevelScreen.h"
#include "modes/stealth/SelectLevelStealthScreen.h"
#include "modes/stealth/StealthPopup.h"
#include "modes/tutorial/TutorialScreen.h"
#include "modes/xmas/XmasPopup.h"
#include "online/CV_Data.h"
#include "online/SDKManager.h"
#include "render/Light.h"
#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "ui/GamePlayScreen.h"
#include "ui/HomeScreen.h"
#include "ui/NotifyView.h"
#include "ui/RatePopup.h"
#include "ui/ResultScreen.h"
#include "ui/SettingPopup.h"
#include "ui/ShopScreen.h"
#include "ui/Shown.h"
#include "ui/TransitionScreen.h"
#include "ui/UnlockAvaScreen.h"
#include "view/MapView.h"

ENGINE_COMPONENT(Vantor::UI::UIManager)

namespace Vantor::UI {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Keep(UIManager::GameMode, UIManager::ShowPopupXmas,
                              UIManager::ShowStealthXmas, UIManager::ShowPopupSelectLevelXmas);

namespace {

// Looks the code up in the EnumNames table; a value without a row comes out as "HOME".
const char* CodeName(SCREEN_CODE code) {
  for (const auto& [value, name] : engine::EnumNames<SCREEN_CODE>::values)
    if (value == code) return name;
  return "HOME";
}

void PlayClick() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}

// The level director if the scene has one; never made here, a scene without one has no room.
View::MapView* Director(engine::World& world) {
  // Instance() is reached only after Exists() has confirmed a director; otherwise the scene is
  // searched, and the result may be null.
  if (View::MapView::Exists()) return View::MapView::Instance();
  return world.FindObjectOfType<View::MapView>();
}

}  // namespace

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
  t.Field("homeScreen", &UIManager::homeScreen)
      .Field("gamePlayScreen", &UIManager::gamePlayScreen)
      .Field("findPvpScreen", &UIManager::findPvpScreen)
      .Field("resultScreen", &UIManager::resultScreen)
      .Field("unlockAvaScreen", &UIManager::unlockAvaScreen)
      .Field("tutorialScreen", &UIManager::tutorialScreen)
      .Field("shopScreen", &UIManager::shopScreen)
      .Field("settingPopup", &UIManager::settingPopup)
      .Field("ratePopup", &UIManager::ratePopup)
      .Field("notifyView", &UIManager::notifyView)
      .Field("selectLevelScreen", &UIManager::selectLevelScreen)
      .Field("selectLevelStealthScreen", &UIManager::selectLevelStealthScreen)
      .Field("transitionScreen", &UIManager::transitionScreen)
      .Field("xmasPopup", &UIManager::xmasPopup)
      .Field("stealthPopup", &UIManager::stealthPopup)
      .Field("directionalLight", &UIManager::directionalLight)
      .Field("mark", &UIManager::mark)
      .Method("ShowGameScreen", &UIManager::ShowGameScreen)
      .Method("ShowFailScreen", &UIManager::ShowFailScreen)
      .Method("ShowLoseScreen", &UIManager::ShowLoseScreen)
      .Method("ShowWinScreen", &UIManager::ShowWinScreen)
      .Method("ShowEndTutorial", &UIManager::ShowEndTutorial)
      .Method("ShowWinXmasScreen", &UIManager::ShowWinXmasScreen)
      .Method("ShowUnlockAvaScreen", &UIManager::ShowUnlockAvaScreen)
      .Method("ShowUnlockAvaEpicScreen", &UIManager::ShowUnlockAvaEpicScreen)
      .Method("BackToShowWin", &UIManager::BackToShowWin)
      .Method("ShowShopScreen", &UIManager::ShowShopScreen)
      .Method("ShowFindPvpScreen", &UIManager::ShowFindPvpScreen)
      .Method("ButtonShopToFindPvp", &UIManager::ButtonShopToFindPvp)
      .Method("HideShopPvp", &UIManager::HideShopPvp)
      .Method("StartPvp", &UIManager::StartPvp)
      .Method("ShowTutorialScreen", &UIManager::ShowTutorialScreen)
      .Method("ShowSettingPopup", &UIManager::ShowSettingPopup)
      .Method("ShowRatePopup", &UIManager::ShowRatePopup)
      .Method("ShowXmasPopup", &UIManager::ShowXmasPopup)
      .Method("ShowStealthPopup", &UIManager::ShowStealthPopup)
      .Method("ShowNotify", &UIManager::ShowNotify)
      .Method("ShowSelectLevelXmas", &UIManager::ShowSelectLevelXmas)
      .Method("ShowSelectLevelStealth", &UIManager::ShowSelectLevelStealth)
      .Method("ChangeMainMode", &UIManager::ChangeMainMode)
      .Method("ShowMark", &UIManager::ShowMark)
      .Method("HideMark", &UIManager::HideMark)
      .Method("OffShadow", &UIManager::OffShadow)
      .Method("KillEnemy", &UIManager::KillEnemy)
      .Method("SetInfoListEnemyForResult", &UIManager::SetInfoListEnemyForResult)
      .Method("ShowCountTimeGamePlay", &UIManager::ShowCountTimeGamePlay)
      .Method("DelayShowRate", &UIManager::DelayShowRate)
      .Method("OffRatePopup", &UIManager::OffRatePopup);
}

// Stores the code and emits a trace event if the code changed, if `show` is given or if `force` is
// set. ShowLoseScreen after ShowFailScreen keeps LOSE but still emits, because its `show` text
// tells the two apart.
void UIManager::SetCurrent(SCREEN_CODE code, const char* show, bool force) {
  const bool changed = code != _currentScreen;
  // Stored before the early returns, so the current screen is right even when nothing is traced.
  _currentScreen = code;
  if (!changed && !show && !force) return;
  if (!engine::Trace::Enabled()) return;  // the fields would be built for nobody
  nlohmann::json fields = {{"code", CodeName(code)}};
  if (show) fields["show"] = show;
  engine::Trace::Emit("screen", fields);
}

// Brings all screens to a known state, whatever was left switched on in the scene. Without a home
// screen it does nothing at all.
void UIManager::OnBegin() {
  if (!homeScreen) return;
  if (GameMode == GAME_MODE::PVP) {
    SetShown(homeScreen, false);
    SetShown(gamePlayScreen, false);
    // Also sets the FIND code and moves the shop button over, so the PVP branch needs no
    // SetCurrent of its own.
    ShowFindPvpScreen();
  } else {
    SetShown(homeScreen, true);
    SetShown(gamePlayScreen, false);
    // Forced, because the code may already be HOME and the start would then leave no event.
    SetCurrent(SCREEN_CODE::HOME, nullptr, true);
  }
  SetShown(resultScreen, false);
  SetShown(tutorialScreen, false);
  SetShown(unlockAvaScreen, false);
  SetShown(shopScreen, false);
  SetShown(selectLevelScreen, false);
  SetShown(selectLevelStealthScreen, false);
  if (TransitionScreen* transition = transitionScreen.Get()) {
    // The flag is static and so survives the scene change: a closing transition in the last scene
    // leaves it true, and this scene begins by opening the hole. Show(true) clears it again.
    // Without a pending transition the cover is switched off so that it does not hide the scene.
    if (TransitionScreen::isZoomIn) {
      transition->Show(true, nullptr);
    } else {
      transition->gameObject().SetActive(false);
    }
  }
}

void UIManager::ShowGameScreen() {
  SetCurrent(SCREEN_CODE::GAME);
  PlayClick();
  View::MapView* director = Director(world());
  // In a tutorial the hero is not started from here. A scene without a director counts as a normal
  // game.
  if (!(director && director->isTutorial)) {
    if (auto* hero = Controller::PlayerController::Instance.Get()) hero->isStartGame = true;
  }
  SetShown(homeScreen, false);
  SetShown(gamePlayScreen, true);
  if (director) director->OnStartGame();
  CorvelSDK::SDKManager::PushStartLevelNimbus(Data::GetLevel());
}

void UIManager::ShowFailScreen() {
  SetCurrent(SCREEN_CODE::LOSE, "fail");
  SetShown(gamePlayScreen, false);
  if (ResultScreen* result = resultScreen.Get()) result->ShowFail();
  // The gameplay screen was only switched off, not destroyed, so its enemy list can still be
  // passed to the result. ShowLoseScreen relies on the same.
  SetInfoListEnemyForResult();
}

void UIManager::ShowLoseScreen() {
  SetCurrent(SCREEN_CODE::LOSE, "lose");
  SetShown(gamePlayScreen, false);
  if (ResultScreen* result = resultScreen.Get()) result->ShowLose();
  SetInfoListEnemyForResult();
}

// Reports the level, except in PVP, and decides whether the rate popup is due. The result screen
// is told of that decision, since the popup will appear over it a little later.
void UIManager::ShowWinScreen() {
  SetCurrent(SCREEN_CODE::WIN, "win");
  const int level = Data::GetLevel();
  if (GameMode != GAME_MODE::PVP) {
    CorvelSDK::SDKManager::PushWinLevelNimbus(level);
    CorvelSDK::SDKManager::PushCompletedLevelAF(level);
  }
  SetShown(gamePlayScreen, false);
  // All three must hold: the status is still 0, the level has reached "rating_location" and
  // "rating_popup" is on. With a location of 5, level 5 already qualifies.
  const bool rateDue = Data::GetRateViewStatus() == 0 &&
                       level >= CorvelSDK::CV_Data::GetIntData("rating_location") &&
                       CorvelSDK::CV_Data::GetBoolData("rating_popup");
  if (rateDue) DelayShowRate();
  if (ResultScreen* result = resultScreen.Get()) result->ShowWin(rateDue);
}

void UIManager::ShowEndTutorial() {
  SetCurrent(SCREEN_CODE::WIN, "end_tutorial");
  SetShown(gamePlayScreen, false);
  if (ResultScreen* result = resultScreen.Get()) result->ShowEndTutorial();
}

void UIManager::ShowWinXmasScreen(int numbStar) {
  SetCurrent(SCREEN_CODE::WIN, "win_xmas");
  SetShown(gamePlayScreen, false);
  if (ResultScreen* result = resultScreen.Get()) result->ShowWinXmas(numbStar);
}

void UIManager::ShowUnlockAvaScreen(int skinId) {
  SetCurrent(SCREEN_CODE::UNLOCK_AVA);
  // Makes UNLOCK_AVA the code that OffRatePopup returns to, until ShowRateAfterDelay saves a newer
  // one.
  _cacheScreen = SCREEN_CODE::UNLOCK_AVA;
  // Only hidden, so that BackToShowWin can bring the same result back.
  SetShown(resultScreen, false);
  if (UnlockAvaScreen* unlock = unlockAvaScreen.Get()) unlock->Show(skinId);
}

void UIManager::ShowUnlockAvaEpicScreen() {
  SetCurrent(SCREEN_CODE::UNLOCK_AVA);
  _cacheScreen = SCREEN_CODE::UNLOCK_AVA;
  SetShown(resultScreen, false);
  if (UnlockAvaScreen* unlock = unlockAvaScreen.Get()) unlock->ShowEpic();
}

// Switches the result screen on again without another ShowWinScreen, so the win is not reported
// twice and the rate popup is not scheduled again.
void UIManager::BackToShowWin() {
  SetCurrent(SCREEN_CODE::WIN);
  SetShown(resultScreen, true);
  SetShown(unlockAvaScreen, false);
}

// The way back from the shop: the shop is the only screen it hides, and the others stay as they
// are.
void UIManager::ShowHomeScreen() {
  SetCurrent(SCREEN_CODE::HOME);
  SetShown(shopScreen, false);
  SetShown(homeScreen, true);
}

void UIManager::ShowShopScreen() {
  SetCurrent(SCREEN_CODE::SHOP);
  PlayClick();
  SetShown(homeScreen, false);
  SetShown(shopScreen, true);
}

// The home screen goes off here, and its shop button with it, so ButtonShopToFindPvp then hangs
// the button under the search screen.
void UIManager::ShowFindPvpScreen() {
  SetCurrent(SCREEN_CODE::FIND);
  SetShown(homeScreen, false);
  if (FindPvpScreen* find = findPvpScreen.Get()) find->Show();
  ButtonShopToFindPvp();
}

// Moves the button itself and makes no copy; home->btnShop still points to it afterwards. Calling
// this again just sets the same parent.
void UIManager::ButtonShopToFindPvp() {
  HomeScreen* home = homeScreen.Get();
  FindPvpScreen* find = findPvpScreen.Get();
  if (!home || !find || !home->btnShop) return;
  // The anchors stay as they were: both screens cover the whole canvas.
  home->btnShop->SetParent(&find->transform(), false);
}

// The button is switched off separately, because after the move it no longer follows the home
// screen.
void UIManager::HideShopPvp() {
  SetShown(shopScreen, false);
  if (HomeScreen* home = homeScreen.Get(); home && home->btnShop)
    home->btnShop->gameObject().SetActive(false);
}

// Uses the home screen's own start, which works while that screen is hidden because only the
// object reference is needed.
void UIManager::StartPvp() {
  if (HomeScreen* home = homeScreen.Get()) home->ClickStartGame();
}

// Without a transition screen nothing happens and `action` is not called, so a caller must not
// count on it in such a scene.
void UIManager::ShowTransitionScreen(bool isZoom, std::function<void()> action) {
  if (TransitionScreen* transition = transitionScreen.Get())
    transition->Show(isZoom, std::move(action));
}

void UIManager::ShowTutorialScreen() { SetShown(tutorialScreen, true); }

// Finds the place for a new popup among the root's children: right after notifyView, or else in
// the transition's place, or else at the end. With notifyView at 7 and the transition at 8 the
// popup gets 8 and the transition moves to 9.
int UIManager::PopupSiblingIndex() const {
  const engine::Transform& root = transform();
  auto indexOf = [&root](const engine::Component* c) {
    // Only direct children count, since the index of something nested deeper says nothing about
    // the order under the root. Such a component gives -1, like a missing one.
    return c && c->transform().parent() == &root ? c->transform().GetSiblingIndex() : -1;
  };
  if (const int notice = indexOf(notifyView.Get()); notice >= 0) return notice + 1;
  if (const int transition = indexOf(transitionScreen.Get()); transition >= 0) return transition;
  return root.childCount();
}

// Returns the popup held in `field`, or builds it from the template at `path` and stores it there.
// On failure it logs an error and returns null. The field is filled only at the very end, so a
// failed load is tried again on the next call.
template <class P>
P* UIManager::LoadPopup(engine::Handle<P>& field, const char* path) {
  // A handle whose popup has been destroyed gives null here, and the popup is built anew.
  if (P* loaded = field.Get()) return loaded;
  engine::Handle<engine::GameObject> templ = engine::Resources::LoadTemplate(path);
  if (!templ) {
    engine::Log::Error(std::string("UIManager: the popup \"") + path +
                       "\" cannot be shown: there is no such template");
    return nullptr;
  }
  engine::GameObject& copy = world().Instantiate(*templ.Get(), &transform());
  P* popup = copy.GetComponent<P>();
  if (!popup) {
    engine::Log::Error(std::string("UIManager: the popup template \"") + path + "\" has no " +
                       engine::TypeNameOf(typeid(P)) + " on its root; it cannot be shown");
    // The copy is already in the scene at this point and would stay there with nobody holding it.
    world().Destroy(copy);
    return nullptr;
  }
  copy.transform().SetLocalPosition({0, 0, 0});
  copy.transform().SetLocalScale({1, 1, 1});
  copy.transform().SetSiblingIndex(PopupSiblingIndex());
  field = popup;
  return popup;
}

void UIManager::ShowSettingPopup() {
  PlayClick();
  if (auto* popup = LoadPopup(settingPopup, "UI/SettingPopup")) popup->Show();
}

// Leaves the screen code alone; ShowRateAfterDelay sets RATE itself before it calls this.
void UIManager::ShowRatePopup() {
  if (auto* popup = LoadPopup(ratePopup, "UI/RatePopup")) popup->Show();
}

void UIManager::ShowXmasPopup() {
  if (auto* popup = LoadPopup(xmasPopup, "UI/XmasPopup")) popup->Show();
}

void UIManager::ShowStealthPopup() {
  if (auto* popup = LoadPopup(stealthPopup, "UI/StealthPopup")) popup->Show();
}

void UIManager::ShowNotify(const std::string& description) {
  if (NotifyView* notify = notifyView.Get()) notify->Show(description);
}

// The level choosers have no SCREEN_CODE of their own, so the current code stays as it was. The
// same goes for ShowSelectLevelStealth.
void UIManager::ShowSelectLevelXmas() {
  if (HomeScreen* home = homeScreen.Get()) home->HideNotifySpecial();
  if (SelectLevelScreen* select = selectLevelScreen.Get()) select->Show();
}

void UIManager::ShowSelectLevelStealth() {
  if (SelectLevelStealthScreen* select = selectLevelStealthScreen.Get()) select->Show();
}

void UIManager::ChangeMainMode() {
  if (HomeScreen* home = homeScreen.Get()) home->ClickChangeModeMain();
}

void UIManager::ShowMark() { SetShown(mark, true); }

void UIManager::HideMark() { SetShown(mark, false); }

void UIManager::OffShadow() {
  if (engine::Light* light = directionalLight.Get()) light->shadows = engine::LightShadows::None;
}

// The gameplay screen keeps the lists; this class only passes them on. KillEnemy and
// SetInfoListEnemyForResult go to that same screen later.
void UIManager::SetEnemyList(
    const std::vector<engine::Handle<Controller::EnemyController>>& listEnemy,
    const std::vector<engine::Handle<Controller::BossController>>& listBoss) {
  if (GamePlayScreen* hud = gamePlayScreen.Get()) hud->SetListEnemy(listEnemy, listBoss);
}

void UIManager::KillEnemy() {
  if (GamePlayScreen* hud = gamePlayScreen.Get()) hud->KillEnemy();
}

// Needs both screens; if either is missing, the result simply gets no enemy list.
void UIManager::SetInfoListEnemyForResult() {
  GamePlayScreen* hud = gamePlayScreen.Get();
  ResultScreen* result = resultScreen.Get();
  if (hud && result) hud->SetInfoListEnemyForResult(*result);
}

void UIManager::ShowCountTimeGamePlay() {
  if (GamePlayScreen* hud = gamePlayScreen.Get()) hud->ShowCountTime();
}

void UIManager::DelayShowRate() { StartRoutine(ShowRateAfterDelay()); }

engine::Routine UIManager::ShowRateAfterDelay() {
  // Waits in real time, so a time scale of 0 does not hold the popup back.
  co_await engine::WaitRealSeconds(kRateDelay);
  // Saved after the wait and not before it, as the player may have moved on: if the unlock screen
  // opened meanwhile, UNLOCK_AVA is what OffRatePopup restores.
  _cacheScreen = _currentScreen;
  SetCurrent(SCREEN_CODE::RATE);
  ShowRatePopup();
  // ShowWinScreen asks for status 0, so from now on it no longer schedules the popup.
  Data::SetRateViewStatus(1);
}

// Restores the code only; the popup object is not touched here.
void UIManager::OffRatePopup() { SetCurrent(_cacheScreen); }

}  // namespace Vantor::UI
