#include "ui/SystemCheck.h"

#include "core/StaticReset.h"
#include "platform/Network.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace Vantor::UI {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(SystemCheck::instance);

void SystemCheck::Describe(engine::TypeBuilder<SystemCheck>& t) {
  t.Field("isLoading", &SystemCheck::isLoading)
      .Field("_internetDailog", &SystemCheck::_internetDailog)
      .Field("_btnCloseDailog", &SystemCheck::_btnCloseDailog)
      .Method("GoToWifiSetting", &SystemCheck::GoToWifiSetting)
      .Method("CloseInternetDailog", &SystemCheck::CloseInternetDailog);
}

void SystemCheck::OnCreate() {
  instance = this;
  if (engine::GameObject* close = _btnCloseDailog.Get()) close->SetActive(!isLoading);
}

void SystemCheck::OnLateTick() {
  engine::GameObject* dialog = _internetDailog.Get();
  const bool dialogUp = dialog && dialog->activeSelf();
  if (engine::Network::IsReachable()) {
    _isConnectInternet = true;
    _isShowInternetDailog = false;
    _isDismissed = false;
    if (dialogUp) dialog->SetActive(false);
    SetFrozen(false);
  } else {
    _isConnectInternet = false;
    _isShowInternetDailog = !(_isDismissed && !isLoading);
    if (!dialogUp && _isShowInternetDailog) {
      if (dialog) dialog->SetActive(true);
      SetFrozen(isLoading);
    }
  }
}

// The loading scene's freeze belongs to its dialog: when the scene goes (the bar loads the
// play scene even while frozen, as it runs on real time) time must run again in the next one.
void SystemCheck::OnDeactivate() { SetFrozen(false); }

void SystemCheck::SetFrozen(bool frozen) {
  if (frozen == _isFreezingTime) return;
  _isFreezingTime = frozen;
  world().SetTimeScale(frozen ? 0 : 1);
}

bool SystemCheck::IsMobileDevice() {
  platformDevice = engine::Platform::Id();
  return platformDevice == engine::PlatformId::Android || platformDevice == engine::PlatformId::IOS;
}

void SystemCheck::GoToWifiSetting() {
  engine::Platform::OpenSettingsScreen(engine::SettingsScreen::Wifi);
}

void SystemCheck::CloseInternetDailog() {
  if (isLoading) return;
  _isDismissed = true;
  _isShowInternetDailog = false;
  if (engine::GameObject* dialog = _internetDailog.Get()) dialog->SetActive(false);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::SystemCheck)
