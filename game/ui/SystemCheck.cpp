#include "ui/SystemCheck.h"

#include "platform/Network.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace Vantor::UI {

void SystemCheck::Describe(engine::TypeBuilder<SystemCheck>& t) {
  t.Field("isLoading", &SystemCheck::isLoading)
      .Field("_internetDailog", &SystemCheck::_internetDailog)
      .Method("GoToWifiSetting", &SystemCheck::GoToWifiSetting);
}

void SystemCheck::OnCreate() { instance = this; }

void SystemCheck::OnLateTick() {
  engine::GameObject* dialog = _internetDailog.Get();
  const bool dialogUp = dialog && dialog->activeSelf();
  if (engine::Network::IsReachable()) {
    _isConnectInternet = true;
    _isShowInternetDailog = false;
    if (dialogUp) {
      dialog->SetActive(false);
      if (isLoading) world().SetTimeScale(1);
    }
  } else {
    _isConnectInternet = false;
    _isShowInternetDailog = true;
    if (!dialogUp) {
      if (dialog) dialog->SetActive(true);
      if (isLoading) world().SetTimeScale(0);
    }
  }
}

bool SystemCheck::IsMobileDevice() {
  platformDevice = engine::Platform::Id();
  return platformDevice == engine::PlatformId::Android || platformDevice == engine::PlatformId::IOS;
}

void SystemCheck::GoToWifiSetting() {
  engine::Platform::OpenSettingsScreen(engine::SettingsScreen::Wifi);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::SystemCheck)
