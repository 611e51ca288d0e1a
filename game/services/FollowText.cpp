#include "services/FollowText.h"

#include "math/Quat.h"
#include "services/CameraController.h"

namespace Vantor {

void FollowText::OnLateTick() {
  CameraController* rig = CameraController::Instance();
  if (!rig) return;
  const engine::Vec3 toRig = rig->transform().position() - transform().position();
  if (engine::Vec3::Dot(toRig, toRig) < 1e-12f) return;
  // Facing the rig shows the label's back; the half turn about its own up shows its face.
  transform().SetRotation(engine::Quat::LookRotation(toRig) *
                          engine::Quat::AngleAxis(180, engine::Vec3::Up()));
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::FollowText)
