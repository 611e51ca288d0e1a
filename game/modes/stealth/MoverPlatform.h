// A stealth room's moving platform. Only what the level director calls exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Stealth {

// TODO: registration with the level director, the tagging and the travel between the two ends
// arrive with the stealth rooms; until then a platform neither moves nor stops.
class MoverPlatform : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MoverPlatform>&) {}

  // TODO: kills the travel, clears the speed and the moving flag; does nothing yet.
  void StopMove() {}
};

}  // namespace Vantor::Stealth
