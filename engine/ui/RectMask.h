// Clips the drawing and the pointer of its subtree to its own rectangle (scroll viewports).
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class RectMask : public Component {
 public:
  static void Describe(TypeBuilder<RectMask>&) {}
};

}  // namespace engine
