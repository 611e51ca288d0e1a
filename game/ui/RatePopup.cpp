/*
 * Opens and closes the rating popup and tells the UI manager when the player is done with it. Both
 * ways out hide the object and then call OffRatePopup: "later" does so at once, a star only after
 * a delay.
 */
#include "ui/RatePopup.h"

#include "scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/Button.h"
#include "ui/InAppReview.h"
#include "ui/UIManager.h"

namespace Vantor::Popup {

void RatePopup::Describe(engine::TypeBuilder<RatePopup>& t) {
  t.Field("stars", &RatePopup::stars)
      .Field("btns", &RatePopup::btns)
      .Method("Show", &RatePopup::Show)
      .Method("ClickRate", &RatePopup::ClickRate)
      .Method("ClickLater", &RatePopup::ClickLater)
      .Method("Hide", &RatePopup::Hide);
}

void RatePopup::Show() { gameObject().SetActive(true); }

void RatePopup::ClickRate(int /*star*/) {
  if (auto* review = UI::InAppReview::Instance()) review->RequestReviewFlow();
  StartRoutine(CloseAfterRate());
}

engine::Routine RatePopup::CloseAfterRate() {
  // The review request is not waited for. The delay runs in game time, so a time scale of zero
  // would hold the popup open.
  co_await engine::WaitSeconds(kCloseDelay);
  Hide();
  if (auto* ui = UI::UIManager::Instance()) ui->OffRatePopup();
}

void RatePopup::ClickLater() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  Hide();
  if (auto* ui = UI::UIManager::Instance()) ui->OffRatePopup();
}

void RatePopup::Hide() { gameObject().SetActive(false); }

}  // namespace Vantor::Popup

ENGINE_COMPONENT(Vantor::Popup::RatePopup)
