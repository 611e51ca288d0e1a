// The camera director on the camera rig (the main camera's parent): the win zoom onto the
// hero, the stealth lose shot, the PVP introduction and the player camera switch.
#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "math/Vec.h"
#include "render/Camera.h"
#include "scene/Registry.h"

namespace Vantor {

class CameraController : public Singleton<CameraController> {
 public:
  static constexpr float kZoomFrom = 40;
  static constexpr float kZoomTo = 20;
  static constexpr int kPlayerCamera = 3;

  // Every camera the zooms animate; index 3 is the player camera.
  std::vector<engine::Handle<engine::Camera>> listCamera;
  engine::Handle<engine::Camera> mainCamera;
  // The rig's world position when the running pan began.
  engine::Vec3 startPos;

  static void Describe(engine::TypeBuilder<CameraController>& t);

  // Zooms every listed camera from 40 to 20 degrees in 0.1 s while the rig pans in 0.3 s to
  // one unit above the hero, following it if it still moves.
  void ShowWin(engine::GameObject& player);
  // Pans onto the caught hero in 1 s, then stops every tween of the game and zooms in.
  void ShowLoseStealth(engine::GameObject& player);
  // Shows or hides the player camera's object.
  void ActiveCameraPlayer(bool isActive);
  // Moves the main camera to each bot in turn and back where it was, 2.5 s in all.
  void ShowStartPvp(engine::GameObject& bot1, engine::GameObject& bot2);

 private:
  void SetFieldOfView(float degrees);
  void ZoomIn(float duration, float delay);
  // Rig at startPos + clamp(t, 0, 1) × (target − startPos), at startPos's depth.
  void PanTowards(engine::Vec3 target, float t);
};

}  // namespace Vantor
