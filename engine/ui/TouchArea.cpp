/*
 * Passes a press or release first to the content bindings, then to the code listeners, which alone
 * get the position.
 */
#include "ui/TouchArea.h"

namespace engine {

void TouchArea::Describe(TypeBuilder<TouchArea>& t) {
  t.Field("fullScreen", &TouchArea::fullScreen)
      .Field("onPointerDown", &TouchArea::onPointerDown)
      .Field("onPointerUp", &TouchArea::onPointerUp);
}

void TouchArea::OnPointerDown(Vec2 position) {
  // A binding may destroy this area, so the event member is used only if the handle still
  // resolves.
  Handle<TouchArea> self(this);
  UiBinding::InvokeAll(onPointerDown);
  if (self) pointerDown.Invoke(position);
}

void TouchArea::OnPointerUp(Vec2 position) {
  Handle<TouchArea> self(this);
  UiBinding::InvokeAll(onPointerUp);
  if (self) pointerUp.Invoke(position);
}

ENGINE_COMPONENT(TouchArea)

}  // namespace engine
