// On the thrower's model: relays the throw clip's animation events to the thrower.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

class ThrowEnemy;

class FlyWeaponContoller : public engine::Component {
 public:
  engine::Handle<ThrowEnemy> enemy;

  static void Describe(engine::TypeBuilder<FlyWeaponContoller>& t);

  void OnThrow();
  void OnCreate();
};

}  // namespace Vantor::Controller
