// Where a press goes when no UI element takes it: by default the whole screen, behind every
// canvas. With fullScreen off it is an ordinary element that takes presses on its rectangle.
#pragma once

#include <vector>

#include "core/Event.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "ui/UiBinding.h"

namespace engine {

class TouchArea : public Component {
 public:
  bool fullScreen = true;
  std::vector<UiBinding> onPointerDown;
  std::vector<UiBinding> onPointerUp;
  // Game code listeners, after the bindings; the position is in screen pixels.
  Event<Vec2> pointerDown;
  Event<Vec2> pointerUp;

  static void Describe(TypeBuilder<TouchArea>& t);

  void OnPointerDown(Vec2 position);
  void OnPointerUp(Vec2 position);
};

}  // namespace engine
