// Base of everything a canvas draws (images, text): a tint colour and whether the element
// catches the pointer.
#pragma once

#include "math/Color.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "ui/UiNode.h"

namespace engine {

class UiPainter;

class Graphic : public Component {
 public:
  Color color;
  // Catches the pointer (and hides what is behind it from the pointer).
  bool raycastTarget = true;

  static void Describe(TypeBuilder<Graphic>& t);

  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  // Colour as drawn: the tint, times a button's state tint on the same object, times the
  // canvas groups' alpha.
  Color DrawColor(const UiNode& node) const;

  virtual void Draw(UiPainter& painter, const UiNode& node) = 0;
};

}  // namespace engine
