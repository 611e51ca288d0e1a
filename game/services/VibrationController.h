// Haptic feedback behind a static facade, gated by the player's vibration setting. The scene
// holds the one instance; the static calls go through it.
#pragma once

#include <string_view>

#include "scene/Registry.h"

namespace Vantor {

class VibrationController : public engine::Component {
 public:
  static inline engine::Handle<VibrationController> vibrationController;
  static constexpr std::string_view VIBRATE_SETTING = "Vibrate_Setting";

  int shortVibration = 20;  // milliseconds
  int longVibration = 60;   // milliseconds

  static void Describe(engine::TypeBuilder<VibrationController>& t);

  // Vibrates for `shortVibration` ms when vibration is enabled.
  static void VibrateShort();
  static void VibrateLong() {}
  // These change only the live state, never the stored setting.
  static void TurnOnVibrate();
  static void TurnOffVibrate();
  static void OnOffVibrate();
  // Reloads the state from the stored vibration setting.
  static void UpdateVibrateStatus();
  static bool VibrateState();

 protected:
  void OnCreate() override;

 private:
  // The live instance; logs and yields null when the scene has none.
  static VibrationController* Live();
  void LoadVibrateSetting();

  bool _vibrateState = false;
};

}  // namespace Vantor
