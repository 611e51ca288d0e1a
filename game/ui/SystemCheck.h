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
  // Set in the scene: the dialog's close cross. Offered outside the loading scene only, so an
  // offline player can always reach the screen behind the dialog.
  engine::Handle<engine::GameObject> _btnCloseDailog;

  static void Describe(engine::TypeBuilder<SystemCheck>& t);

  // Records the platform; true on Android and iOS.
  bool IsMobileDevice();
  // Opens the device's Wi-Fi settings (the dialog's button).
  void GoToWifiSetting();
  // The dialog's close cross: hides it until the network has come back and gone again. Does
  // nothing in the loading scene, which waits for the network.
  void CloseInternetDailog();
  // The connectivity seen by the last check.
  bool IsConnectInternet() const { return _isConnectInternet; }

  // Forgets a dismissal (for tests; a new run starts without one).
  static void ResetDismissal() { _isDismissed = false; }

 protected:
  void OnCreate() override;
  void OnLateTick() override;
  void OnDeactivate() override;

 private:
  bool _isConnectInternet = true;
  bool _isShowInternetDailog = false;
  // Whether this instance set the time scale to 0 and has not given it back.
  bool _isFreezingTime = false;
  // Outlives the play scene's reloads: a dismissed dialog stays away for every retry while the
  // same outage lasts.
  static inline bool _isDismissed = false;

  void SetFrozen(bool frozen);
};

}  // namespace Vantor::UI
