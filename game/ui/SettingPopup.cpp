/*
 * Keeps the two switches and the stored sound and vibration statuses in step. Creation copies the
 * statuses into the switches; after that each click handler reads its switch and stores 1 or 0.
 * The handlers read isOn instead of flipping it, so a toggle must already hold its new value when
 * its handler runs.
 */
#include "ui/SettingPopup.h"

#include "foundation/Data.h"
#include "scene/GameObject.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"
#include "ui/Toggle.h"

namespace Vantor::Popup {

namespace {

void PlayClick() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}

}  // namespace

void SettingPopup::Describe(engine::TypeBuilder<SettingPopup>& t) {
  t.Field("toggleSound", &SettingPopup::toggleSound)
      .Field("toggleVibrate", &SettingPopup::toggleVibrate)
      .Method("OnClickToggleSound", &SettingPopup::OnClickToggleSound)
      .Method("OnClickToggleVibrate", &SettingPopup::OnClickToggleVibrate)
      .Method("Show", &SettingPopup::Show)
      .Method("Hide", &SettingPopup::Hide);
}

void SettingPopup::OnCreate() { Setup(); }

void SettingPopup::Setup() {
  // Only a stored 1 counts as on; any other value shows the switch as off.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(Data::GetSoundStatus() == 1);
  if (toggleVibrate) toggleVibrate->SetIsOnWithoutNotify(Data::GetVibrateStatus() == 1);
}

void SettingPopup::OnClickToggleSound() {
  if (!toggleSound) return;
  const bool on = toggleSound->isOn;
  Data::SetSoundStatus(on ? 1 : 0);
  if (on) {
    PlayClick();
  } else if (auto* sound = CoreSound::SoundManager::Instance()) {
    sound->StopAllSound("");
  }
}

void SettingPopup::OnClickToggleVibrate() {
  if (!toggleVibrate) return;
  const bool on = toggleVibrate->isOn;
  Data::SetVibrateStatus(on ? 1 : 0);
  // No value is passed here, so the new status has to be stored first.
  VibrationController::UpdateVibrateStatus();
  PlayClick();
  if (on) VibrationController::VibrateShort();
}

void SettingPopup::Show() { gameObject().SetActive(true); }

void SettingPopup::Hide() {
  PlayClick();
  gameObject().SetActive(false);
}

}  // namespace Vantor::Popup

ENGINE_COMPONENT(Vantor::Popup::SettingPopup)
