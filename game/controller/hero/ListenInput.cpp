/*
 * Passes touch presses and releases on as two events, skipping one that has no listener.
 */
#include "controller/hero/ListenInput.h"

namespace Vantor::Controller {

void ListenInput::OnPointerDown() {
  if (!actionInputDown.Empty()) actionInputDown.Invoke();
}

void ListenInput::OnPointerUp() {
  if (!actionInputUp.Empty()) actionInputUp.Invoke();
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::ListenInput)
