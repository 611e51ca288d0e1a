/*
 * Registers the popup's three handlers by name and implements them by switching its own object on
 * and off. Closing plays the click sound if a sound manager exists, and the play button closes
 * first, then asks the UI manager for the stealth level select.
 */
#include "modes/stealth/StealthPopup.h"

#include "scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace Vantor::Popup {

void StealthPopup::Describe(engine::TypeBuilder<StealthPopup>& t) {
  t.Method("Show", &StealthPopup::Show)
      .Method("ClickButtonClose", &StealthPopup::ClickButtonClose)
      .Method("ClickButtonPlay", &StealthPopup::ClickButtonPlay);
}

void StealthPopup::Show() { gameObject().SetActive(true); }

void StealthPopup::ClickButtonClose() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  gameObject().SetActive(false);
}

void StealthPopup::ClickButtonPlay() {
  ClickButtonClose();
  if (auto* ui = UI::UIManager::Instance()) ui->ShowSelectLevelStealth();
}

}  // namespace Vantor::Popup

ENGINE_COMPONENT(Vantor::Popup::StealthPopup)
