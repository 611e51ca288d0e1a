/*
 * Turns one touch into a timed collapse of the whole pile. OnBegin lists the child logs in woods,
 * and AddWood turns a touched log into an index in that list and starts Push. Push then works
 * through the list in stages, marking each log it has thrown so that no later stage handles it
 * again. Once Push runs it sets isForce, after which AddWood ignores further touches; touches
 * arriving before that restart the routine and share its launch.
 */
#include "view/WoodLogController.h"

#include <algorithm>

#include "controller/enemy/EnemyController.h"
#include "core/Random.h"
#include "physics/Rigidbody.h"
#include "view/WoodLogView.h"

namespace Vantor::Controller {

namespace {

engine::Rigidbody* BodyOf(const engine::Handle<View::WoodLogView>& log) {
  View::WoodLogView* v = log.Get();
  return v ? v->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace

void WoodLogController::OnBegin() {
  woods.clear();
  for (View::WoodLogView* log : gameObject().GetComponentsInChildren<View::WoodLogView>(true))
    woods.emplace_back(*log);
  listIndexWoodImpact.clear();
  engine::Vec3 p = transform().localPosition();
  p.z = EnemyController::kPlayDepth;
  transform().SetLocalPosition(p);
}

void WoodLogController::AddWood(View::WoodLogView& wood, engine::Transform& player) {
  if (isForce) return;
  playerPos = player.position();
  auto it = std::find_if(woods.begin(), woods.end(),
                         [&wood](const auto& h) { return h.Get() == &wood; });
  if (it == woods.end()) return;
  listIndexWoodImpact.push_back(int(it - woods.begin()));
  StopRoutine(pushRoutine);
  pushRoutine = StartRoutine(Push());
  for (auto& h : listOnTop)
    if (engine::Rigidbody* body = h.Get()) body->SetUseGravity(true);
}

WoodLogController::Away WoodLogController::AwayFromToucher(int k) const {
  Away away;
  away.body = BodyOf(woods[size_t(k)]);
  if (!away.body) return away;
  const engine::Vec3 log = away.body->transform().position();
  const engine::Vec3 d = log - playerPos;
  const float len = d.Length();
  // A toucher right on the log has no direction; zero avoids dividing by almost nothing, and a
  // touched log still rises, since Push gives it a fixed upward speed.
  away.direction = len > 1e-5f ? d / len : engine::Vec3();
  // Pushed on the toucher's far side of the pile, so the log turns away as it flies.
  const float o = playerPos.x > log.x ? -0.4f : 0.4f;
  const engine::Vec3 pile = transform().position();
  away.point = {pile.x + o, pile.y, pile.z};
  return away;
}

engine::Routine WoodLogController::Push() {
  isForce = true;
  std::vector<bool> pushed(woods.size(), false);
  for (int k : listIndexWoodImpact) {
    const Away a = AwayFromToucher(k);
    if (!a.body) continue;
    const engine::Vec3 d = a.direction;
    // The direction's height is replaced by a fixed lift: a toucher 3 units to the left at equal
    // height and depth gives direction (1, 0, 0) and velocity (20, 20, 0).
    a.body->SetVelocity({d.x * 20, 20, d.z * 20});
    a.body->AddForceAtPosition({d.x * 500, 500, d.z * 500}, a.point);
    a.body->SetUseGravity(true);
    pushed[size_t(k)] = true;
  }
  co_await engine::WaitSeconds(kNeighbourDelay);
  const int n = int(woods.size());
  for (int k : listIndexWoodImpact)
    for (int j : {k - 1, k + 1}) {
      // Neighbours are adjacent in woods, not measured by distance: touching log 0 of 5 tries -1,
      // which is dropped, and 1.
      if (j < 0 || j >= n || pushed[size_t(j)]) continue;
      const Away a = AwayFromToucher(j);
      // A neighbour already moving is left unmarked, so the last loop loosens it instead.
      if (!a.body || a.body->velocity().Length() >= kRestSpeed) continue;
      a.body->SetVelocity(a.direction * 15);
      a.body->AddForceAtPosition(a.direction * 300, a.point);
      a.body->SetUseGravity(true);
      pushed[size_t(j)] = true;
    }
  for (int j = 0; j < n; ++j) {
    if (pushed[size_t(j)]) continue;
    engine::Rigidbody* body = BodyOf(woods[size_t(j)]);
    if (!body) continue;
    // Loosened where it lies: the push point is the log's own, off its centre.
    const engine::Vec3 log = body->transform().position();
    body->SetUseGravity(true);
    body->SetVelocity({0, engine::Random::Range(-5, 5), 0});
    body->AddForceAtPosition({0, float(engine::Random::RangeInt(-50, 50)), 0},
                             {log.x + engine::Random::Range(-0.7f, 0.7f), log.y, log.z});
  }
  co_await engine::WaitSeconds(kHideDelay);
  gameObject().SetActive(false);
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::WoodLogController)
