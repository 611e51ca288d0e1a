/*
 * Filters trigger contacts by tag and turns the hero's entering and leaving into SeePlayer and
 * PlayerExit calls on the linked boss; without a boss, contacts are ignored.
 */
#include "controller/boss/BossSee.h"

#include "controller/boss/BossController.h"
#include "physics/Collider.h"

namespace Vantor::Controller {

namespace {
bool IsHero(const engine::Collider& other) {
  return other.gameObject().CompareTag("Player") || other.gameObject().CompareTag("PlayerMove");
}
}  // namespace

void BossSee::Describe(engine::TypeBuilder<BossSee>& t) { t.Field("boss", &BossSee::boss); }

void BossSee::OnTriggerBegin(engine::Collider& other) {
  BossController* target = boss.Get();
  // The boss gets the transform of the collider that entered, whichever of the two tags it has.
  if (target != nullptr && IsHero(other)) target->SeePlayer(other.transform());
}

void BossSee::OnTriggerEnd(engine::Collider& other) {
  BossController* target = boss.Get();
  if (target != nullptr && IsHero(other)) target->PlayerExit();
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BossSee)
