// An explosion effect that hurts what it reaches. Only what the weapons call exists so far.
#pragma once

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

// TODO: the blast radius and its damage arrive with the explosions.
class ExplosionView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ExplosionView>&) {}
  // TODO: kills `enemy` pushed along `direction`; does nothing yet.
  void OnHitEnemy(Controller::EnemyController& enemy, engine::Vec3 direction) {
    (void)enemy;
    (void)direction;
  }
  // TODO: hits `boss` pushed along `direction`; does nothing yet.
  void OnHitBoss(Controller::BossController& boss, engine::Vec3 direction) {
    (void)boss;
    (void)direction;
  }
};

}  // namespace Vantor::View
