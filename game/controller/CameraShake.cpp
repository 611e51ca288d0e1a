#include "controller/CameraShake.h"

#include "core/Random.h"
#include "scene/World.h"

namespace Vantor::Controller {

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& t) {
  t.Field("camTransform", &CameraShake::camTransform)
      .Field("shakeDuration", &CameraShake::shakeDuration)
      .Field("shakeAmount", &CameraShake::shakeAmount)
      .Field("decreaseFactor", &CameraShake::decreaseFactor);
}

void CameraShake::OnCreate() {
  if (!camTransform) camTransform = &transform();
}

void CameraShake::OnActivate() {
  if (engine::Transform* cam = camTransform.Get()) originalPos = cam->localPosition();
}

void CameraShake::OnTick() {
  engine::Transform* cam = camTransform.Get();
  if (cam == nullptr) return;
  if (shakeDuration > 0) {
    cam->SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
    shakeDuration -= world().deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    cam->SetLocalPosition(originalPos);
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::CameraShake)
