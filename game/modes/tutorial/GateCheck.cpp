/*
 * Trigger callbacks keep hasPlayer up to date, and the end of the closing animation reads it to
 * decide whether the hero fails. The flag covers only presence; what the hero is doing is asked at
 * that last moment.
 */
#include "modes/tutorial/GateCheck.h"

#include "controller/hero/PlayerController.h"
#include "physics/Collider.h"
#include "anim/Animator.h"
#include "view/GateSwitchView.h"

namespace Vantor {

void GateCheck::Describe(engine::TypeBuilder<GateCheck>& t) {
  t.Field("gateSwitch", &GateCheck::gateSwitch).Method("EndCloseGate", &GateCheck::EndCloseGate);
}

void GateCheck::OnTriggerBegin(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) hasPlayer = true;
}

void GateCheck::OnTriggerEnd(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) hasPlayer = false;
}

void GateCheck::EndCloseGate() {
  if (!hasPlayer) return;
  Controller::PlayerController* hero = Controller::PlayerController::Instance.Get();
  // Only IDLE fails here, so a hero in another action state survives even inside the trigger.
  if (hero && hero->ActionState() == Controller::ACTION_STATE::IDLE) hero->Failing();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::GateCheck)
