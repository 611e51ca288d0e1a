#include "services/CameraScale.h"

#include <cmath>

#include "core/Log.h"
#include "math/Mathf.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Input.h"

namespace Vantor {

namespace {
// The play plane, where the room's floor band is framed.
constexpr float kPlayDepth = -6.9f;
constexpr float kFovAtNarrowestKept = 40.0f;
}  // namespace

void CameraScale::OnCreate() {
  engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("CameraScale on '" + gameObject().name + "': no Camera on this object");
    return;
  }
  const float aspect = static_cast<float>(engine::Input::screenWidth()) /
                       static_cast<float>(engine::Input::screenHeight());
  if (aspect >= kNarrowestKept) return;
  camera->fieldOfView = kFovTimesAspect / aspect;
  // The wider view grows above and below alike, which left the room's floor ending well above
  // the bottom of a tall phone with PLAY across that edge: raise the camera so the view's bottom
  // edge stays where it is at 9:16 and all the extra height goes to the top, under the header.
  // Cameras under a scaled camera move with it.
  engine::Transform* parent = gameObject().transform().parent();
  if (parent && parent->gameObject().GetComponent<CameraScale>()) return;
  const float distance = kPlayDepth - gameObject().transform().position().z;
  if (distance <= 0) return;
  const float halfNow = std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float halfKept = std::tan(kFovAtNarrowestKept * 0.5f * engine::Mathf::Deg2Rad);
  engine::Vec3 local = gameObject().transform().localPosition();
  local.y += (halfNow - halfKept) * distance;
  gameObject().transform().SetLocalPosition(local);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::CameraScale)
