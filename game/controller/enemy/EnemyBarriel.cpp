/*
 * Bursts a barrel by detaching it, releasing its rigid bodies with random turns and pushes, and
 * switching the whole object off after kGoneSeconds. OnHit doesn't burst anything itself; it only
 * tells the enemy that its cover is gone.
 */
#include "controller/enemy/EnemyBarriel.h"

#include "controller/enemy/EnemyController.h"
#include "core/Random.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "view/SwitchOffAfter.h"

namespace Vantor::Controller {

void EnemyBarriel::Describe(engine::TypeBuilder<EnemyBarriel>& t) {
  t.Field("enemy", &EnemyBarriel::enemy).Field("rig", &EnemyBarriel::rig);
}

void EnemyBarriel::OnHit() {
  if (EnemyController* owner = enemy.Get()) owner->DestroyBarriel();
}

void EnemyBarriel::OnExplosion() {
  // Detached first, so the pieces don't move with the enemy.
  transform().SetParent(nullptr, true);
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Crate");
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->transform().SetLocalEulerAngles(
        {float(engine::Random::RangeInt(0, 360)), float(engine::Random::RangeInt(0, 360)), 0});
    body->AddForce({engine::Random::Range(-200, 200), engine::Random::Range(100, 250), 0});
  }
  // Comes after the loop, which would otherwise release this body again if it is among those
  // found.
  if (engine::Rigidbody* body = rig.Get()) body->SetIsKinematic(true);
  if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  StartRoutine(View::SwitchOffAfter(gameObject(), kGoneSeconds));
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::EnemyBarriel)
