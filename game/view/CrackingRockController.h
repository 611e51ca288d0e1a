// A rock that cracks under the hero's rope. Only what the rope action calls exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

// TODO: the cracks and the fall of the pieces arrive with the physics props.
class CrackingRockController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CrackingRockController>&) {}
  // TODO: cracks the rock one step; does nothing yet.
  void OnHit() {}
};

}  // namespace Vantor::View
