// The preview's shadow: follows the dancing body sideways, staying on the floor.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor::UI {

class ShadowShop : public engine::Component {
 public:
  engine::Handle<engine::Transform> body;

  static void Describe(engine::TypeBuilder<ShadowShop>& t);

 protected:
  void OnPhysicsTick() override;
};

}  // namespace Vantor::UI
