/*
 * Registers the shared fields and multiplies the tint, channel by channel, with the state tint of
 * a Selectable on the same object; the node's alpha scales only the alpha channel.
 */
#include "ui/Graphic.h"

#include "scene/GameObject.h"
#include "ui/Selectable.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  t.Method("SetAlpha", &Graphic::SetAlpha);
}

Color Graphic::DrawColor(const UiNode& node) const {
  Color c = color;
  if (auto* s = gameObject().GetComponent<Selectable>()) {
    Color t = s->StateTint();
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  c.a *= node.alpha;
  return c;
}

ENGINE_COMPONENT(Graphic)

}  // namespace engine
