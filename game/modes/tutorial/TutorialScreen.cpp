/*
 * The start button's handler plays the click if a sound manager exists, hides the panel, then
 * records the tutorial as seen through Data.
 */
#include "modes/tutorial/TutorialScreen.h"

#include "foundation/Data.h"
#include "scene/GameObject.h"
#include "services/SoundManager.h"

namespace Vantor::UI {

void TutorialScreen::Describe(engine::TypeBuilder<TutorialScreen>& t) {
  t.Method("ClickStart", &TutorialScreen::ClickStart);
}

void TutorialScreen::ClickStart() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  gameObject().SetActive(false);
  Data::SetTutorial();
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::TutorialScreen)
