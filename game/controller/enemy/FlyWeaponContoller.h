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
  // The clip's "OnCreate" event. Named apart in C++: OnCreate is every component's creation
  // step here, which would hand the thrower a weapon the moment the model is made.
  void OnCreateEvent();
};

}  // namespace Vantor::Controller
