/*
 * Flips one boolean per call and fires the matching trigger on the listed animators.
 */
#include "view/GateSwitchView.h"

#include "anim/Animator.h"
#include "services/SoundManager.h"

namespace Vantor::View {

void GateSwitchView::ChangeState() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Gate");
  // Chosen before the flip, so it reflects the old state.
  const char* trigger = isOn ? "off" : "on";
  isOn = !isOn;
  for (auto& h : anims)
    if (engine::Animator* anim = h.Get()) anim->SetTrigger(trigger);
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::GateSwitchView)
