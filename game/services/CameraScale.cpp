#include "services/CameraScale.h"

#include "core/Log.h"
#include "render/Camera.h"
#include "scene/Input.h"

namespace Vantor {

void CameraScale::OnCreate() {
  engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("CameraScale on '" + gameObject().name + "': no Camera on this object");
    return;
  }
  const float aspect = static_cast<float>(engine::Input::screenWidth()) /
                       static_cast<float>(engine::Input::screenHeight());
  if (aspect < kNarrowestKept) camera->fieldOfView = kFovTimesAspect / aspect;
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::CameraScale)
