// The barrel a thrower hides behind. Only what the hero's strike calls exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: the burst and the thrower's loss of cover arrive with the barrel enemies.
class EnemyBarriel : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EnemyBarriel>&) {}
  // TODO: bursts the barrel; does nothing yet.
  void OnHit() {}
};

}  // namespace Vantor::Controller
