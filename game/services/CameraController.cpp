/*
 * Stages camera shots as tweens that move the rig or the main camera and change the field of view.
 * Rig pans share startPos, which has to be set just before each pan because PanTowards measures
 * from it. The tween callbacks hold handles and look them up at each step, so a shot outlives the
 * loss of the hero, a boss or a camera. Longer shots chain their parts through OnComplete.
 */
#include "services/CameraController.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "modes/stealth/StealthBoss.h"
#include "tween/Tweens.h"
#include "view/MapView.h"

namespace Vantor {

namespace {

constexpr float kWinZoomSeconds = 0.1f;
constexpr float kWinPanSeconds = 0.3f;
constexpr float kLosePanSeconds = 1;
constexpr float kLoseZoomSeconds = 1;
constexpr float kLoseDelay = 0.5f;
constexpr float kPvpMoveSeconds = 0.5f;
constexpr float kPvpPause = 0.5f;
constexpr float kPvpBack = 9;
constexpr float kAboveHero = 1;
constexpr float kAboveBoss = 3;

// The room's level director, if it has one; the camera never makes one.
Vantor::View::MapView* FindMap() {
  // Searches the current world at each call and may return null, which callers check.
  return engine::World::Current().FindObjectOfType<Vantor::View::MapView>();
}

}  // namespace

void CameraController::Describe(engine::TypeBuilder<CameraController>& t) {
  t.Field("listCamera", &CameraController::listCamera)
      .Field("mainCamera", &CameraController::mainCamera);
}

void CameraController::SetFieldOfView(float degrees) {
  for (auto& camera : listCamera)
    if (engine::Camera* c = camera.Get()) c->SetFieldOfView(degrees);
}

void CameraController::ZoomIn(float duration, float delay) {
  engine::Handle<CameraController> self(this);
  // The value runs from 40 down to 20 degrees and is applied to all listed cameras, so they stay
  // in step whatever their angle was before.
  engine::Tweens::To(kZoomFrom, kZoomTo, duration,
                     [self](float v) {
                       if (CameraController* c = self.Get()) c->SetFieldOfView(v);
                     })
      .SetDelay(delay)
      .SetTarget(gameObject());
}

void CameraController::PanTowards(engine::Vec3 target, float t) {
  const float k = std::clamp(t, 0.0f, 1.0f);
  // Replacing the depth keeps the rig in its plane. From (0, 0, -10) towards (4, 2, 0) at t = 0.5
  // the rig stands at (2, 1, -10).
  target.z = startPos.z;
  transform().SetPosition(startPos + (target - startPos) * k);
}

void CameraController::ShowWin(engine::GameObject& player) {
  ZoomIn(kWinZoomSeconds, 0);
  startPos = transform().position();
  engine::Handle<CameraController> self(this);
  engine::Handle<engine::Transform> hero(&player.transform());
  engine::Tweens::To(0, 1, kWinPanSeconds, [self, hero](float t) {
    CameraController* c = self.Get();
    engine::Transform* h = hero.Get();
    // The hero's position is read at each step, so the pan ends on where the hero is then, not
    // where it was at the start.
    if (c && h) c->PanTowards(h->position() + engine::Vec3{0, kAboveHero, 0}, t);
  }).SetTarget(gameObject());
}

void CameraController::ShowLoseStealth(engine::GameObject& player) {
  if (Vantor::View::MapView* map = FindMap()) map->StopFollow();
  startPos = transform().position();
  engine::Handle<CameraController> self(this);
  engine::Handle<engine::Transform> hero(&player.transform());
  engine::Tweens::To(0, 1, kLosePanSeconds,
                     [self, hero](float t) {
                       CameraController* c = self.Get();
                       engine::Transform* h = hero.Get();
                       if (c && h) c->PanTowards(h->position() + engine::Vec3{0, kAboveHero, 0}, t);
                     })
      .SetTarget(gameObject())
      .OnComplete([self] {
        CameraController* c = self.Get();
        if (!c) return;
        // The second pan starts from where the first one ended; with the old value the rig would
        // jump back.
        c->startPos = c->transform().position();
        // Has to come before the zoom and the boss pan are created, or it would stop them too.
        engine::Tweens::KillAll();
        // Waits 0.5 s and runs for 1 s, the same timing as the boss pan below, so both end
        // together 1.5 s after the hero pan and 2.5 s after the shot began.
        c->ZoomIn(kLoseZoomSeconds, kLoseDelay);
        // A room without a stealth boss ends the shot on the hero.
        Vantor::Stealth::StealthBoss* boss = Vantor::Stealth::StealthBoss::Instance();
        if (!boss) return;
        boss->OnAlert();
        engine::Handle<engine::Transform> bossAt(&boss->transform());
        engine::Tweens::To(0, 1, kLosePanSeconds,
                           [self, bossAt](float t) {
                             CameraController* cc = self.Get();
                             engine::Transform* b = bossAt.Get();
                             if (!cc || !b) return;
                             // Called at each step, before the rig is moved.
                             if (Vantor::View::MapView* map = FindMap()) map->UpdateBgPos();
                             cc->PanTowards(b->position() + engine::Vec3{0, kAboveBoss, 0}, t);
                           })
            .SetDelay(kLoseDelay)
            .SetTarget(c->gameObject());
      });
}

void CameraController::ActiveCameraPlayer(bool isActive) {
  // Index 3 needs at least four entries; a shorter list and a dead handle both end in the error
  // below.
  engine::Camera* camera =
      listCamera.size() > kPlayerCamera ? listCamera[kPlayerCamera].Get() : nullptr;
  if (!camera) {
    engine::Log::Error("CameraController on '" + gameObject().name +
                       "': listCamera has no player camera at index 3");
    return;
  }
  camera->gameObject().SetActive(isActive);
}

void CameraController::ShowStartPvp(engine::GameObject& bot1, engine::GameObject& bot2) {
  engine::Camera* camera = mainCamera.Get();
  if (!camera) {
    engine::Log::Error("CameraController on '" + gameObject().name + "': no mainCamera");
    return;
  }
  engine::Transform& cam = camera->transform();
  // Taken before the first move, since the last leg brings the camera back to this point.
  const engine::Vec3 cached = cam.position();
  const engine::Vec3 back{0, 0, -kPvpBack};
  engine::Handle<engine::Transform> camHandle(&cam);
  engine::Handle<engine::Transform> second(&bot2.transform());
  // Stops 9 units in front of the bot along z: a bot at (2, 1, 0) puts the camera at (2, 1, -9).
  // Three moves and two pauses of 0.5 s each make up the 2.5 s.
  engine::Tweens::Move(cam, bot1.transform().position() + back, kPvpMoveSeconds)
      .OnComplete([camHandle, second, cached, back] {
        engine::Transform* c = camHandle.Get();
        engine::Transform* b = second.Get();
        if (!c) return;
        // If the second bot is gone the camera moves to its own position, so the chain still
        // completes and the return leg runs.
        const engine::Vec3 to = b ? b->position() + back : c->position();
        engine::Tweens::Move(*c, to, kPvpMoveSeconds)
            .SetDelay(kPvpPause)
            .OnComplete([camHandle, cached] {
              if (engine::Transform* c2 = camHandle.Get())
                engine::Tweens::Move(*c2, cached, kPvpMoveSeconds).SetDelay(kPvpPause);
            });
      });
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::CameraController)
