#include "controller/CameraShake.h"

#include "core/Random.h"
#include "core/Trace.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace Vantor::Controller {

namespace {

// {"ev":"camera","what":"shake"|"rest","object":…,"pos":[x,y,z]}: the shaken transform's local
// position on every shaking frame and once when it is back home.
void TraceCamera(const char* what, const engine::Transform& cam) {
  if (!engine::Trace::Enabled()) return;
  const engine::Vec3 p = cam.localPosition();
  engine::Trace::Emit(
      "camera",
      {{"what", what},
       {"object", cam.gameObject().name},
       {"pos",
        {engine::Trace::Number(p.x), engine::Trace::Number(p.y), engine::Trace::Number(p.z)}}});
}

}  // namespace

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
    shaking = true;
    TraceCamera("shake", *cam);
  } else {
    shakeDuration = 0;
    // Back in place once, when a shake ends: the camera director's shots move the camera
    // too, and a reset every frame would snap it back between their moves.
    if (shaking) {
      cam->SetLocalPosition(originalPos);
      TraceCamera("rest", *cam);
    }
    shaking = false;
  }
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::CameraShake)
