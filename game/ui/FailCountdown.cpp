/*
 * Runs the count as a routine tied to the component's active state, and ends it by calling
 * ShowLose on the result screen.
 */
#include "ui/FailCountdown.h"

#include <string>

#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/ResultScreen.h"
#include "ui/Text.h"

namespace Vantor::UI {

void FailCountdown::Describe(engine::TypeBuilder<FailCountdown>& t) {
  t.Field("lbCount", &FailCountdown::lbCount)
      .Field("resultScreen", &FailCountdown::resultScreen)
      .Field("seconds", &FailCountdown::seconds);
}

void FailCountdown::OnActivate() { StartRoutine(CountDown()); }

void FailCountdown::OnDeactivate() { StopAllRoutines(); }

engine::Routine FailCountdown::CountDown() {
  // With 5 the label shows 5 down to 1, a second each, and the loss follows the last wait. Zero or
  // less goes straight to the loss.
  for (int left = seconds; left > 0; --left) {
    if (engine::Text* label = lbCount.Get()) {
      label->SetText(std::to_string(left));
      // A small pop on every tick draws the eye to the number.
      label->transform().SetLocalScale({1.3f, 1.3f, 1});
      // Shrinks back from 1.3 within a quarter second, well before the next tick.
      engine::Tweens::Scale(label->transform(), 1.0f, 0.25f);
    }
    if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance())
      sounds->PlaySoundByName("Clock");
    co_await engine::WaitSeconds(1);
  }
  if (ResultScreen* screen = resultScreen.Get()) screen->ShowLose();
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::FailCountdown)
