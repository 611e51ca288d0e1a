/*
 * Plays one blast per activation as a timed routine that arms the collider, disarms it and hands
 * the object back to the pool. The trigger callback shares the collider with that routine and
 * reads its enabled flag to tell whether the blast can still hurt. Delayed hits on a bomb's owner
 * run as further routines on this component, so deactivation ends them too.
 */
#include "view/ExplosionView.h"

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "physics/Collider.h"
#include "render/ParticleSystem.h"
#include "scene/Layers.h"
#include "services/ControlPool.h"

namespace Vantor {

void ExplosionView::Describe(engine::TypeBuilder<ExplosionView>& t) {
  t.Field("particles", &ExplosionView::particles).Field("_collider", &ExplosionView::_collider);
}

// Tied to activation because a pooled object is reused and has to arm itself again on each use.
void ExplosionView::OnActivate() { StartRoutine(Blast()); }

void ExplosionView::OnDeactivate() { StopAllRoutines(); }

engine::Routine ExplosionView::Blast() {
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
  gameObject().SetLayer(engine::Layers::NameToLayer("EnemyAttack"));
  co_await engine::WaitSeconds(kHarmSeconds);
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
  gameObject().SetLayer(engine::Layers::NameToLayer("TransparentFX"));
  co_await engine::WaitSeconds(kShowSeconds);
  if (ControlPool* pool = ControlPool::Instance()) pool->Remove(transform());
}

void ExplosionView::OnTriggerBegin(engine::Collider& other) {
  // Only the hero standing or clinging: a flying hero is on "PlayerMove".
  if (other.gameObject().layer() != engine::Layers::NameToLayer("Player")) return;
  engine::Collider* mine = _collider.Get();
  // Once the routine or an earlier victim has switched the collider off, a late trigger event is
  // ignored.
  if (mine && !mine->enabled()) return;
  if (mine) mine->SetEnabled(false);  // one victim per explosion
  if (Controller::PlayerController* hero = Controller::PlayerController::Instance.Get())
    hero->OnHit(transform().position() + engine::Vec3(0, 0.2f, 0), true);
}

// The hit is due after 0.2 s, inside the 0.1 + 0.5 = 0.6 s the blast lives, so the call should
// follow activation closely: OnDeactivate would cancel a hit still waiting.
void ExplosionView::OnHitEnemy(Controller::EnemyController& enemy, engine::Vec3 direction) {
  StartRoutine(HitEnemyLater(enemy, direction));
}

void ExplosionView::OnHitBoss(Controller::BossController& boss, engine::Vec3 direction) {
  StartRoutine(HitBossLater(boss, direction));
}

// Takes a handle, not a reference, because the enemy may be gone when the wait ends; the hit is
// then dropped.
engine::Routine ExplosionView::HitEnemyLater(engine::Handle<Controller::EnemyController> enemy,
                                             engine::Vec3 direction) {
  co_await engine::WaitSeconds(kOwnerHitDelay);
  if (Controller::EnemyController* e = enemy.Get()) e->OnHit(direction, false);
}

engine::Routine ExplosionView::HitBossLater(engine::Handle<Controller::BossController> boss,
                                            engine::Vec3 direction) {
  co_await engine::WaitSeconds(kOwnerHitDelay);
  if (Controller::BossController* b = boss.Get()) b->OnHit(direction, false);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::ExplosionView)
