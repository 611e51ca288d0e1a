/*
 * Both trigger callbacks go through one helper, which ignores colliders not tagged Player and
 * otherwise passes the wanted visibility to the camera controller, if there is one.
 */
#include "modes/tutorial/ShowPlayer.h"

#include "physics/Collider.h"
#include "services/CameraController.h"

namespace Vantor {

namespace {
void ShowCamera(engine::Collider& other, bool shown) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (auto* cameras = CameraController::Instance()) cameras->ActiveCameraPlayer(shown);
}
}  // namespace

void ShowPlayer::OnTriggerBegin(engine::Collider& other) { ShowCamera(other, true); }

void ShowPlayer::OnTriggerEnd(engine::Collider& other) { ShowCamera(other, false); }

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::ShowPlayer)
