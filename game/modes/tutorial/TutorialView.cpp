/*
 * Subscribes to the input listener's press event at the start and drops the subscription when
 * hidden or destroyed, whichever comes first.
 */
#include "modes/tutorial/TutorialView.h"

#include "controller/hero/ListenInput.h"
#include "scene/GameObject.h"

namespace Vantor::View {

using Controller::ListenInput;

void TutorialView::Describe(engine::TypeBuilder<TutorialView>& t) {
  t.Method("Hide", &TutorialView::Hide);
}

void TutorialView::OnBegin() {
  if (ListenInput* input = ListenInput::Instance()) input->actionInputDown.Add(this, [this] { Hide(); });
}

void TutorialView::Hide() {
  gameObject().SetActive(false);
  // On a press this runs inside the event's own callback, so the listener is removed while
  // actionInputDown is being raised.
  Unsubscribe();
}

void TutorialView::OnDestroyed() { Unsubscribe(); }

void TutorialView::Unsubscribe() {
  if (!ListenInput::Exists()) return;
  if (ListenInput* input = ListenInput::Instance()) input->actionInputDown.RemoveOwner(this);
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::TutorialView)
