/*
 * Gives the demonstration scripts their building blocks: Init readies the scripted hero, IE_Event
 * delays a step, and Press and Release drive the hero's input handlers directly.
 */
#include "modes/tutorial/TutorialElement.h"

#include "controller/hero/PlayerController.h"
#include "modes/tutorial/TutorialController.h"

namespace Vantor {

void TutorialElement::Describe(engine::TypeBuilder<TutorialElement>& t) {
  t.Field("controller", &TutorialElement::controller);
}

void TutorialElement::Init() {
  if (Controller::PlayerController* hero = controller.Get()) hero->isStart = true;
}

// Both parameters are taken by value so that they live in the coroutine across the wait; a
// reference could dangle before the action runs.
engine::Routine TutorialElement::IE_Event(float time, std::function<void()> action) {
  co_await engine::WaitSeconds(time);
  if (action) action();
}

void TutorialElement::Press() {
  if (Controller::PlayerController* hero = controller.Get()) hero->OnInputDown();
}

void TutorialElement::Release() {
  if (Controller::PlayerController* hero = controller.Get()) hero->OnInputUp();
}

void TutorialElement::EndLoop() {
  if (TutorialController* tutorial = TutorialController::Instance.Get()) tutorial->Reset();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::TutorialElement)
