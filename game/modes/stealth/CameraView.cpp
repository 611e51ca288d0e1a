/*
 * Swings a camera head back and forth and reacts once when its cone sees the hero. OnBegin starts
 * Sweep, a tween that starts its own return leg when it completes. OnTick asks StealthSight about
 * the cone and calls OnLose on a sighting. OnLose sets isEnd, which stops both the sweep and
 * further checks, then raises the alarm and turns the head.
 */
#include "modes/stealth/CameraView.h"

#include <algorithm>
#include <cmath>

#include "anim/Animator.h"
#include "controller/hero/PlayerController.h"
#include "modes/stealth/LineOfSight.h"
#include "modes/stealth/StealthSight.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "view/MapView.h"

namespace Vantor::Stealth {

namespace {
constexpr float kRideAngle = 20;
constexpr float kTurnSeconds = 1;
}  // namespace

void CameraView::Describe(engine::TypeBuilder<CameraView>& t) {
  t.Field("rotate", &CameraView::rotate)
      .Field("speed", &CameraView::speed)
      .Field("rotateMin", &CameraView::rotateMin)
      .Field("rotateMax", &CameraView::rotateMax)
      .Field("flip", &CameraView::flip)
      .Field("isMoveCamera", &CameraView::isMoveCamera)
      .Field("cam", &CameraView::cam)
      .Field("mesh", &CameraView::mesh)
      .Field("lightView", &CameraView::lightView)
      .Field("animators", &CameraView::animators);
}

// The result is unsigned, 0 to 180 degrees: (1, 0, 0) and (0, 1, 0) give 90. A vector of almost no
// length gives 0. The clamp keeps a rounding error just above 1 from turning acos into NaN.
float CameraView::AngleBetween(engine::Vec3 a, engine::Vec3 b) {
  const double root = std::sqrt(static_cast<double>(a.SqrLength()) * b.SqrLength());
  if (root < 1e-15) return 0;
  const double c = std::clamp(static_cast<double>(engine::Vec3::Dot(a, b)) / root, -1.0, 1.0);
  return static_cast<float>(std::acos(c)) * 57.29578f;
}

void CameraView::SetHeadAngle(float angle) {
  if (engine::GameObject* head = cam.Get())
    head->transform().SetLocalEulerAngles(isMoveCamera ? engine::Vec3{0, 0, angle}
                                                       : engine::Vec3{angle, 0, 0});
}

float CameraView::HeadAngle() const {
  engine::GameObject* head = cam.Get();
  if (!head) return 0;
  const engine::Vec3 e = head->transform().localEulerAngles();
  const float a = isMoveCamera ? e.z : e.x;
  // Brings the angle into the signed range, so 350 reads as -10 and a turn computed from it does
  // not go the long way round.
  return a > 180 ? a - 360 : a;
}

void CameraView::OnBegin() {
  if (isMoveCamera) SetHeadAngle(kRideAngle);
  engine::Vec3 p = transform().localPosition();
  p.z = -6.9f;
  transform().SetLocalPosition(p);
  // Equal limits mean a fixed camera: no sweep starts and the head is left as it is.
  if (!isMoveCamera && rotateMin != rotateMax) {
    SetHeadAngle(rotateMin);
    Sweep(rotateMin, rotateMax);
  }
}

void CameraView::Sweep(float from, float to) {
  engine::GameObject* head = cam.Get();
  // Also keeps a zero speed out of the division below. From 20 to 80 degrees at speed 30, one leg
  // takes 2 seconds.
  if (!head || !(speed > 0)) return;
  engine::Tweens::To(from, to, std::fabs(from - to) / speed,
                     [this](float v) {
                       if (!isEnd) SetHeadAngle(v);
                     })
      .SetTarget(*head)
      .OnComplete([this, from, to] {
        if (!isEnd) Sweep(to, from);
      });
}

void CameraView::OnTick() {
  if (isEnd) return;
  if (LineOfSight* cone = lightView.Get())
    if (StealthSight::SeesHero(*cone)) OnLose();
}

void CameraView::OnLose() {
  // With the boss gone the sighting is dropped before isEnd is set, so the camera keeps sweeping.
  if (!StealthSight::BossAlive()) return;
  isEnd = true;
  const int attack = engine::Layers::NameToLayer("Attack");
  LineOfSight* cone = lightView.Get();
  // The cone's children are used by position: child 0 is the alert cone, child 1 the point on the
  // cone's axis used for the turn below.
  if (cone && cone->transform().childCount() > 0) {
    engine::GameObject& alert = cone->transform().GetChild(0)->gameObject();
    alert.SetLayer(attack);
    if (auto* alertCone = alert.GetComponent<LineOfSight>())
      alertCone->SetStatus(LineOfSight::Status::Alerted);
  }
  if (engine::MeshRenderer* body = mesh.Get()) body->gameObject().SetLayer(attack);
  if (cone) cone->OffCheckPlayer();
  // The sweep must end here, or it would compete with the turn for the same head.
  if (engine::GameObject* head = cam.Get()) engine::Tweens::Kill(*head);
  for (const auto& a : animators)
    if (engine::Animator* anim = a.Get()) {
      anim->SetSpeed(0);
      anim->SetEnabled(false);
    }
  StealthSight::RaiseAlarm(gameObject().name, "camera");
  if (auto* map = View::MapView::Instance()) map->ShowAlert();
  auto* hero = Controller::PlayerController::Instance.Get();
  if (hero) hero->StopMove();

  engine::GameObject* head = cam.Get();
  // The alarm has been raised by now; without these parts only the turn is left out.
  if (!hero || !head || !cone || cone->transform().childCount() < 2) return;
  engine::Transform& axisPoint = *cone->transform().GetChild(1);
  const engine::Vec3 origin = cone->transform().position();
  const engine::Vec3 heroPos = hero->transform().position();
  const float rot = AngleBetween(axisPoint.position() - origin, heroPos - origin);
  const float start = HeadAngle();
  // The angle has no sign, so both directions are tried and the axis point's distance to the hero
  // is measured in each. With start 30 and rot 15 the head is set to 45, then 15; if 45 brings the
  // point nearer, the sign is + and the turn ends at 45. Equal distances choose minus.
  SetHeadAngle(start + rot);
  const float plus = (heroPos - axisPoint.position()).Length();
  SetHeadAngle(start - rot);
  const float minus = (heroPos - axisPoint.position()).Length();
  const float sign = minus > plus ? 1.0f : -1.0f;
  // Undoes the trial poses, so the turn starts from where the head stood.
  SetHeadAngle(start);
  engine::Tweens::To(0, 1, kTurnSeconds, [this, start, rot, sign](float v) {
    SetHeadAngle(start + sign * rot * v);
  }).SetTarget(*head);
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::CameraView)
