// Play-scene relay from the full-screen touch area to whoever listens (the hero).
#pragma once

#include "core/Event.h"
#include "foundation/Singleton.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class ListenInput : public Singleton<ListenInput> {
 public:
  engine::Event<> actionInputDown;
  engine::Event<> actionInputUp;

  static void Describe(engine::TypeBuilder<ListenInput>& t) {
    t.Method("OnPointerDown", &ListenInput::OnPointerDown)
        .Method("OnPointerUp", &ListenInput::OnPointerUp);
  }

  // Bound to the touch area's pointer-down and pointer-up events.
  void OnPointerDown();
  void OnPointerUp();
};

}  // namespace Vantor::Controller
