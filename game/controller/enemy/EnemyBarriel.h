// A barrel in front of an enemy: the first strike bursts it instead of killing the enemy.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Rigidbody;
}

namespace Vantor::Controller {

class EnemyController;

class EnemyBarriel : public engine::Component {
 public:
  static constexpr float kGoneSeconds = 10;

  engine::Handle<EnemyController> enemy;
  engine::Handle<engine::Rigidbody> rig;

  static void Describe(engine::TypeBuilder<EnemyBarriel>& t);

  // The hero touched the barrel: its enemy loses its cover (a thrower's barrel bursts).
  void OnHit();
  // Bursts the barrel into flying staves.
  void OnExplosion();
};

}  // namespace Vantor::Controller
