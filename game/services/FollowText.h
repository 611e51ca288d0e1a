// Keeps a world-space label turned to the camera director's rig, reading the right way round.
#pragma once

#include "scene/Registry.h"

namespace Vantor {

class FollowText : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FollowText>&) {}

 protected:
  void OnLateTick() override;
};

}  // namespace Vantor
