/*
 * Frees the crack effect's holder from the arm at start, then on touching an object tagged "Wall"
 * levels it, plays it and moves it to the contact point. Each trigger goes on to BossAttack, wall
 * or not. The holder is found through the first list entry, so an empty list or a dead first
 * handle just means no crack.
 */
#include "controller/boss/OctopusAttack.h"

#include "physics/Collider.h"
#include "render/ParticleSystem.h"

namespace Vantor::Controller {

void OctopusAttack::Describe(engine::TypeBuilder<OctopusAttack>& t) {
  t.Base<BossAttack>().Field("effectCrack", &OctopusAttack::effectCrack);
}

engine::Transform* OctopusAttack::Holder() const {
  if (effectCrack.empty()) return nullptr;
  engine::ParticleSystem* first = effectCrack[0].Get();
  return first ? first->transform().parent() : nullptr;
}

void OctopusAttack::OnBegin() {
  BossAttack::OnBegin();
  // Left where the crack was laid, not swinging on with the arm.
  if (engine::Transform* holder = Holder()) holder->SetParent(nullptr, true);
}

void OctopusAttack::OnTriggerBegin(engine::Collider& other) {
  if (other.gameObject().tag == "Wall") {
    if (engine::Transform* holder = Holder()) {
      // Only the tilt about x survives; any turn left over from the arm is cleared.
      holder->SetLocalEulerAngles({holder->localEulerAngles().x, 0, 0});
      holder->gameObject().SetActive(true);
      for (const auto& handle : effectCrack)
        if (engine::ParticleSystem* crack = handle.Get()) crack->Play();
      holder->SetPosition(other.ClosestPoint(transform().position()));
    }
  }
  BossAttack::OnTriggerBegin(other);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::OctopusAttack)
