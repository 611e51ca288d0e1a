// A thrower's weapon in flight. Only what the weapon volume calls exists so far.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: the throw, the spin and the pool life arrive with the thrower.
class ThrowWeapon : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ThrowWeapon>&) {}
  // TODO: stops the throw's own flight when the weapon is knocked back; does nothing yet.
  void OnKick(engine::Vec3 direction) { (void)direction; }
};

}  // namespace Vantor::Controller
