// The play scene's screen manager: which screen is on top, the switches between them, the lazy
// popups, the win flow with its rating offer, and the game-wide mode that outlives the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"
#include "ui/GAME_MODE.h"
#include "ui/SCREEN_CODE.h"

namespace engine {
class Light;
}

namespace Vantor::Controller {
class EnemyController;
class BossController;
}  // namespace Vantor::Controller

namespace Vantor::Popup {
class SettingPopup;
class RatePopup;
class XmasPopup;
class StealthPopup;
}  // namespace Vantor::Popup

namespace Vantor::UI {

class HomeScreen;
class GamePlayScreen;
class FindPvpScreen;
class ResultScreen;
class UnlockAvaScreen;
class TutorialScreen;
class ShopScreen;
class NotifyView;
class SelectLevelScreen;
class SelectLevelStealthScreen;
class TransitionScreen;

class UIManager : public Singleton<UIManager> {
 public:
  // Survive scene reloads.
  static inline GAME_MODE GameMode = GAME_MODE::NORMAL;
  static inline bool ShowPopupXmas = false;
  static inline bool ShowStealthXmas = false;
  static inline bool ShowPopupSelectLevelXmas = false;

  engine::Handle<HomeScreen> homeScreen;
  engine::Handle<GamePlayScreen> gamePlayScreen;
  engine::Handle<FindPvpScreen> findPvpScreen;
  engine::Handle<ResultScreen> resultScreen;
  engine::Handle<UnlockAvaScreen> unlockAvaScreen;
  engine::Handle<TutorialScreen> tutorialScreen;
  engine::Handle<ShopScreen> shopScreen;
  engine::Handle<Popup::SettingPopup> settingPopup;
  engine::Handle<Popup::RatePopup> ratePopup;
  engine::Handle<NotifyView> notifyView;
  engine::Handle<SelectLevelScreen> selectLevelScreen;
  engine::Handle<SelectLevelStealthScreen> selectLevelStealthScreen;
  engine::Handle<TransitionScreen> transitionScreen;
  engine::Handle<Popup::XmasPopup> xmasPopup;
  engine::Handle<Popup::StealthPopup> stealthPopup;
  engine::Handle<engine::Light> directionalLight;
  engine::Handle<engine::GameObject> mark;

  static void Describe(engine::TypeBuilder<UIManager>& t);

  SCREEN_CODE CurrentScreen() const { return _currentScreen; }

  void ShowGameScreen();
  void ShowFailScreen();
  void ShowLoseScreen();
  void ShowWinScreen();
  void ShowEndTutorial();
  void ShowWinXmasScreen(int numbStar);
  void ShowUnlockAvaScreen(int skinId);
  void ShowUnlockAvaEpicScreen();
  void BackToShowWin();
  void ShowShopScreen();
  // Back from the shop: home is current and shown again (its each-show runs).
  void ShowHomeScreen();
  void ShowFindPvpScreen();
  void ButtonShopToFindPvp();
  void HideShopPvp();
  void StartPvp();
  void ShowTransitionScreen(bool isZoom, std::function<void()> action);
  void ShowTutorialScreen();
  void ShowSettingPopup();
  void ShowRatePopup();
  void ShowXmasPopup();
  void ShowStealthPopup();
  void ShowNotify(const std::string& description);
  void ShowSelectLevelXmas();
  void ShowSelectLevelStealth();
  void ChangeMainMode();
  void ShowMark();
  void HideMark();
  void OffShadow();
  void SetEnemyList(const std::vector<engine::Handle<Controller::EnemyController>>& listEnemy,
                    const std::vector<engine::Handle<Controller::BossController>>& listBoss);
  void KillEnemy();
  void SetInfoListEnemyForResult();
  void ShowCountTimeGamePlay();
  void DelayShowRate();
  void OffRatePopup();

  // Where a lazily loaded popup goes among the UIManager object's children: in front of the
  // screens, the header and the notice, behind the transition, which covers everything; the
  // latest popup goes in front of the notice, so under the ones already there.
  int PopupSiblingIndex() const;
  // Real seconds between the win screen and the rating popup.
  static constexpr double kRateDelay = 1.0;

 protected:
  void OnBegin() override;

 private:
  // Makes `code` current; the `screen` trace event goes out when it changes, when a result
  // panel is named, or when forced.
  void SetCurrent(SCREEN_CODE code, const char* show = nullptr, bool force = false);
  // The popup in `field`, first loaded from `path` if the field is empty; null (logged) when
  // the template is missing or lacks the popup component.
  template <class P>
  P* LoadPopup(engine::Handle<P>& field, const char* path);
  engine::Routine ShowRateAfterDelay();

  SCREEN_CODE _currentScreen = SCREEN_CODE::HOME;
  SCREEN_CODE _cacheScreen = SCREEN_CODE::HOME;
};

}  // namespace Vantor::UI
