/*
 * Combines the component's own flag, its enabled state and the canvas groups into one answer, from
 * which StateTint picks the colour, with pointer events just recording the press.
 */
#include "ui/Selectable.h"

#include "scene/GameObject.h"
#include "ui/CanvasGroup.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::StateTint() const {
  // Disabled is tested first, so it wins over a press still held.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(Vec2) { pressed_ = true; }
void Selectable::OnPointerUp(Vec2) { pressed_ = false; }

ENGINE_COMPONENT(Selectable)

}  // namespace engine
