// Shakes the camera for `shakeDuration` seconds; callers only set that field.
#pragma once

#include "foundation/Singleton.h"
#include "math/Vec.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor::Controller {

class CameraShake : public Singleton<CameraShake> {
 public:
  engine::Handle<engine::Transform> camTransform;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  engine::Vec3 originalPos;

  static void Describe(engine::TypeBuilder<CameraShake>& t);

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnTick() override;

 private:
  bool shaking = false;  // for the trace's one "rest" line after a shake
};

}  // namespace Vantor::Controller
