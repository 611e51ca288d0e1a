// Marker on every climbable surface: its kind and the reference point of its surface line.
#pragma once

#include "controller/ENV_TYPE.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor {

class ReferenceENV : public engine::Component {
 public:
  ENV_TYPE envType = ENV_TYPE::GROUND;
  // Its y is a floor's or ceiling's line, its x a wall's line.
  engine::Handle<engine::Transform> posCheck;

  static void Describe(engine::TypeBuilder<ReferenceENV>& t) {
    t.Field("envType", &ReferenceENV::envType).Field("posCheck", &ReferenceENV::posCheck);
  }
};

}  // namespace Vantor
