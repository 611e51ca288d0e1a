/*
 * Routes static calls to the one instance that registered itself in OnCreate. That instance holds
 * the on/off state, loaded from the stored setting and then changed in memory by the toggles. Each
 * call looks the instance up through Live, so without one it logs an error and does nothing, or
 * reports false.
 */
#include "services/VibrationController.h"

#include "core/Log.h"
#include "core/StaticReset.h"
#include "foundation/Data.h"
#include "platform/Haptics.h"

namespace Vantor {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Keep(VibrationController::vibrationController);

void VibrationController::Describe(engine::TypeBuilder<VibrationController>& t) {
  t.Field("shortVibration", &VibrationController::shortVibration)
      .Field("longVibration", &VibrationController::longVibration);
}

// The haptic device itself is opened by the window front end at start-up; headless runs only
// trace vibrations.
void VibrationController::OnCreate() {
  // The instance created last takes over the static handle.
  vibrationController = this;
  LoadVibrateSetting();
}

// Only a stored value of 1 enables vibration.
void VibrationController::LoadVibrateSetting() { _vibrateState = Data::GetVibrateStatus() == 1; }

VibrationController* VibrationController::Live() {
  VibrationController* live = vibrationController.Get();
  if (!live) engine::Log::Error("VibrationController: the scene has no VibrationController");
  return live;
}

void VibrationController::VibrateShort() {
  VibrationController* live = Live();
  // A missing instance has been logged by Live; vibration being switched off is normal and stays
  // silent.
  if (!live || !live->_vibrateState) return;
  engine::Haptics::Vibrate(live->shortVibration);
}

void VibrationController::TurnOnVibrate() {
  if (VibrationController* live = Live()) live->_vibrateState = true;
}

void VibrationController::TurnOffVibrate() {
  if (VibrationController* live = Live()) live->_vibrateState = false;
}

void VibrationController::OnOffVibrate() {
  // With no instance the state reads as false, so the TurnOnVibrate branch runs and the error is
  // logged twice, with no other effect.
  if (VibrateState())
    TurnOffVibrate();
  else
    TurnOnVibrate();
}

void VibrationController::UpdateVibrateStatus() {
  // Replaces whatever the toggles set, so call it after the stored setting has been changed.
  if (VibrationController* live = Live()) live->LoadVibrateSetting();
}

bool VibrationController::VibrateState() {
  VibrationController* live = Live();
  return live && live->_vibrateState;
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::VibrationController)
