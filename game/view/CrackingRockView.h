// Marks a piece of a cracking rock (a direct child of its CrackingRockController); the
// controller moves the pieces, the piece itself has nothing to do.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

class CrackingRockView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CrackingRockView>&) {}
};

}  // namespace Vantor::View
