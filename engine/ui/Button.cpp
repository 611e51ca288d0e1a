/*
 * Runs the content bindings first, then the C++ listeners if the button still exists after them.
 */
#include "ui/Button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnClick() {
  Handle<Button> self(this);
  UiBinding::InvokeAll(onClick);
  if (self) clicked.Invoke();
}

ENGINE_COMPONENT(Button)

}  // namespace engine
