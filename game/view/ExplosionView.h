// The pooled explosion: for its first tenth of a second it kills a standing hero inside it,
// then it is only a picture until it goes back to the pool. A bomb sent back to its owner also
// hands the owner a delayed hit through it.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Vantor {

namespace Controller {
class BossController;
class EnemyController;
}  // namespace Controller

class ExplosionView : public engine::Component {
 public:
  // How long the blast can hurt, then how much longer it shows before returning to the pool.
  static constexpr float kHarmSeconds = 0.1f;
  static constexpr float kShowSeconds = 0.5f;
  // The delay before the owner a bomb flew back to takes its hit.
  static constexpr float kOwnerHitDelay = 0.2f;

  std::vector<engine::Handle<engine::ParticleSystem>> particles;
  engine::Handle<engine::Collider> _collider;

  static void Describe(engine::TypeBuilder<ExplosionView>& t);

  // 0.2 s later: `enemy.OnHit(direction, false)`.
  void OnHitEnemy(Controller::EnemyController& enemy, engine::Vec3 direction);
  // 0.2 s later: `boss.OnHit(direction, false)`.
  void OnHitBoss(Controller::BossController& boss, engine::Vec3 direction);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  engine::Routine Blast();
  engine::Routine HitEnemyLater(engine::Handle<Controller::EnemyController> enemy,
                                engine::Vec3 direction);
  engine::Routine HitBossLater(engine::Handle<Controller::BossController> boss,
                               engine::Vec3 direction);
};

}  // namespace Vantor
