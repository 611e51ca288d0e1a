// Base of the UI elements that take the pointer (buttons, toggles, input fields): whether
// it is interactable, and the tint its graphic gets while pressed or disabled.
#pragma once

#include "math/Color.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Describe(TypeBuilder<Selectable>& t);

  void SetInteractable(bool on) { interactable = on; }
  // Its own flag, the canvas groups above it, and active and enabled.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // Multiplied into the colour of the graphic on the same object.
  Color StateTint() const;

  // Pointer entries, called by the UI system's routing.
  virtual void OnPointerDown(Vec2 position);
  virtual void OnPointerUp(Vec2 position);
  virtual void OnClick() {}

 protected:
  void OnDeactivate() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
