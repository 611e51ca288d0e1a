// Keeps its object's root across scene loads, for content-made persistent objects (the boot
// scene's services object).
#pragma once

#include "scene/Registry.h"

namespace engine {

class SurviveSceneLoads : public Component {
 protected:
  void OnCreate() override;
};

}  // namespace engine
