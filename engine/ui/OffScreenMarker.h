// Marks an object for the off-screen indicator; switch the component off to hide its arrow.
#pragma once

#include "math/Color.h"
#include "scene/Registry.h"

namespace engine {

class OffScreenMarker : public Component {
 public:
  Color color{1, 0.25f, 0.2f, 1};

  static void Describe(TypeBuilder<OffScreenMarker>& t);
};

}  // namespace engine
