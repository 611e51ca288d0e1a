/*
 * Moves a platform between two end markers by chaining one linear tween per leg. OnBegin registers
 * the platform with the map and checks its path, then Leg starts a tween whose completion flips
 * isNegative and calls Leg again. StopMove breaks that chain.
 */
#include "modes/stealth/MoverPlatform.h"

#include <cmath>

#include "core/Log.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "view/MapView.h"

namespace Vantor::Stealth {

void MoverPlatform::Describe(engine::TypeBuilder<MoverPlatform>& t) {
  t.Field("isMove", &MoverPlatform::isMove)
      .Field("velocity", &MoverPlatform::velocity)
      .Field("direction", &MoverPlatform::direction)
      .Field("isNegative", &MoverPlatform::isNegative)
      .Field("min", &MoverPlatform::min)
      .Field("max", &MoverPlatform::max)
      .Field("alertEffect", &MoverPlatform::alertEffect)
      .Field("mainAlert", &MoverPlatform::mainAlert)
      .Method("StopMove", &MoverPlatform::StopMove);
}

void MoverPlatform::OnBegin() {
  if (auto* map = View::MapView::Instance()) {
    if (engine::Transform* light = alertEffect.Get()) map->AddAlert(*light, mainAlert);
    map->AddMover(*this);
  }
  // A platform that does not move is still registered with the map above, but gets no tag and
  // keeps its markers attached.
  if (!isMove) return;
  gameObject().tag = "Mover";
  // The ends are detached with their world positions kept; as children of the platform they would
  // travel along with it.
  if (engine::Transform* m = min.Get()) m->SetParent(nullptr, true);
  if (engine::Transform* m = max.Get()) m->SetParent(nullptr, true);
  const bool usable = velocity > 0 && std::isfinite(velocity) && min && max &&
                      min->position() != max->position();
  if (!usable) {
    // No speed or no path: each leg would take forever or nothing at all.
    engine::Log::Warning("content: platform '" + gameObject().name +
                         "' has no speed or no path between its ends; it stands still");
    isMove = false;
    return;
  }
  Leg();
}

void MoverPlatform::Leg() {
  engine::Transform* end = isNegative ? min.Get() : max.Get();
  if (!isMove || !end) return;
  const engine::Vec3 to = end->position();
  // The time comes from the distance actually left, so 6 units at velocity 2 take 3 seconds and a
  // first leg from mid-path is shorter.
  const float seconds = (to - transform().position()).Length() / velocity;
  engine::Tweens::Move(transform(), to, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        isNegative = !isNegative;
        Leg();
      });
}

void MoverPlatform::StopMove() {
  engine::Tweens::Kill(gameObject());
  // isMove must go false along with the zero velocity, since Leg divides by velocity and relies on
  // isMove to return first.
  velocity = 0;
  isMove = false;
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::MoverPlatform)
