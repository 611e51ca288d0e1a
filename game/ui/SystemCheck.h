// The connectivity watchdog: shows the no-connection dialog while the network is gone and, in
// the loading scene, freezes time behind it until the network returns.
#pragma once

#include "platform/Platform.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor::UI {

class SystemCheck : public engine::Component {
 public:
  // The last created instance.
  static inline engine::Handle<SystemCheck> instance;

  // Set in the scene: true for the instance in the loading scene.
  bool isLoading = false;
  engine::PlatformId platformDevice = engine::PlatformId::Desktop;
  engine::Handle<engine::GameObject> _internetDailog;

  static void Describe(engine::TypeBuilder<SystemCheck>& t);

  // Records the platform; true on Android and iOS.
  bool IsMobileDevice();
  // Opens the device's Wi-Fi settings (the dialog's button).
  void GoToWifiSetting();
  // The connectivity seen by the last check.
  bool IsConnectInternet() const { return _isConnectInternet; }

 protected:
  void OnCreate() override;
  void OnLateTick() override;

 private:
  bool _isConnectInternet = true;
  bool _isShowInternetDailog = false;
};

}  // namespace Vantor::UI
