// A room's boss. Only what the hero and the explosions call exists so far.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: the boss cycle (energy, attacks, stations, death) arrives with the boss core.
class BossController : public engine::Component {
 public:
  bool isAlive = true;
  int hp = 3;

  static void Describe(engine::TypeBuilder<BossController>& t) {
    t.Field("hp", &BossController::hp);
  }

  // TODO: the hit reaction, the bar and the death arrive with the bosses; does nothing yet.
  virtual void OnHit(engine::Vec3 direction, bool isHitByPlayer) {
    (void)direction;
    (void)isHitByPlayer;
  }
};

}  // namespace Vantor::Controller
