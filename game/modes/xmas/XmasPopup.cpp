/*
 * Switches the popup's own object on and off. Play goes through the close handler first, so the
 * click sounds and the popup is gone before the level select opens; without a UI manager it simply
 * closes.
 */
#include "modes/xmas/XmasPopup.h"

#include "scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace Vantor::Popup {

void XmasPopup::Describe(engine::TypeBuilder<XmasPopup>& t) {
  t.Method("Show", &XmasPopup::Show)
      .Method("ClickButtonClose", &XmasPopup::ClickButtonClose)
      .Method("ClickButtonPlay", &XmasPopup::ClickButtonPlay);
}

void XmasPopup::Show() { gameObject().SetActive(true); }

void XmasPopup::ClickButtonClose() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  gameObject().SetActive(false);
}

void XmasPopup::ClickButtonPlay() {
  ClickButtonClose();
  if (auto* ui = UI::UIManager::Instance()) ui->ShowSelectLevelXmas();
}

}  // namespace Vantor::Popup

ENGINE_COMPONENT(Vantor::Popup::XmasPopup)
