/*
 * Stands between the boss and its animator in both directions. The boss calls Stop and OnAlert to
 * drive the animator, while the clips' events arrive at the four other handlers and go on to the
 * method of the same name on the boss. Either handle may be empty, and the call then does nothing.
 */
#include "modes/stealth/StealthBossAnimationController.h"

#include "anim/Animator.h"
#include "modes/stealth/StealthBoss.h"

namespace Vantor::Stealth {

void StealthBossAnimationController::Describe(
    engine::TypeBuilder<StealthBossAnimationController>& t) {
  t.Field("anim", &StealthBossAnimationController::anim)
      .Field("boss", &StealthBossAnimationController::boss)
      .Method("OnAlert", &StealthBossAnimationController::OnAlert)
      .Method("Stop", &StealthBossAnimationController::Stop)
      .Method("OnRight", &StealthBossAnimationController::OnRight)
      .Method("OnLeft", &StealthBossAnimationController::OnLeft)
      .Method("OnRun", &StealthBossAnimationController::OnRun)
      .Method("OnSurprise", &StealthBossAnimationController::OnSurprise);
}

// The speed must be restored first: after Stop it is 0, and the alert clip would stand still on
// its first frame.
void StealthBossAnimationController::OnAlert() {
  if (engine::Animator* a = anim.Get()) {
    a->SetSpeed(1);
    a->SetTrigger("alert");
  }
}

void StealthBossAnimationController::Stop() {
  if (engine::Animator* a = anim.Get()) a->SetSpeed(0);
}

void StealthBossAnimationController::OnRight() {
  if (StealthBoss* b = boss.Get()) b->OnRight();
}
void StealthBossAnimationController::OnLeft() {
  if (StealthBoss* b = boss.Get()) b->OnLeft();
}
void StealthBossAnimationController::OnRun() {
  if (StealthBoss* b = boss.Get()) b->OnRun();
}
void StealthBossAnimationController::OnSurprise() {
  if (StealthBoss* b = boss.Get()) b->OnSurprise();
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::StealthBossAnimationController)
