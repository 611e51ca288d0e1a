// Widens the camera on its object for screens narrower than 9:16, so the room's width fits.
#pragma once

#include "scene/Registry.h"

namespace Vantor {

class CameraScale : public engine::Component {
 public:
  static constexpr float kNarrowestKept = 0.5625f;
  // Vertical degrees times aspect: 40 degrees at exactly 9:16.
  static constexpr float kFovTimesAspect = 22.5f;

  static void Describe(engine::TypeBuilder<CameraScale>&) {}

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
