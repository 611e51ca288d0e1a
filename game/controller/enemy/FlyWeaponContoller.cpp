/*
 * Forwards two named clip events to the linked thrower, and drops them when its handle is empty.
 */
#include "controller/enemy/FlyWeaponContoller.h"

#include "controller/enemy/ThrowEnemy.h"

namespace Vantor::Controller {

// Clips find these methods by the quoted names, so "OnCreate" must stay bound to OnCreateEvent.
void FlyWeaponContoller::Describe(engine::TypeBuilder<FlyWeaponContoller>& t) {
  t.Field("enemy", &FlyWeaponContoller::enemy)
      .Method("OnThrow", &FlyWeaponContoller::OnThrow)
      .Method("OnCreate", &FlyWeaponContoller::OnCreateEvent);
}

void FlyWeaponContoller::OnThrow() {
  if (ThrowEnemy* thrower = enemy.Get()) thrower->OnThrow();
}

void FlyWeaponContoller::OnCreateEvent() {
  if (ThrowEnemy* thrower = enemy.Get()) thrower->OnCreateWeapon();
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::FlyWeaponContoller)
