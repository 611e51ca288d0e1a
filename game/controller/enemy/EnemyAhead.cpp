/*
 * Looks along rays for a living enemy in front of a projectile, and slows world time together with
 * the physics step. The two functions share no state.
 */
#include "controller/enemy/EnemyAhead.h"

#include <algorithm>

#include "controller/enemy/EnemyController.h"
#include "foundation/GameData.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "ui/UIManager.h"

namespace Vantor::Controller {

namespace {
constexpr float kPhysicsStep = 0.02f;
}

engine::Transform* LivingEnemyAhead(const std::vector<engine::Handle<engine::Transform>>& origins,
                                    engine::Vec3 direction) {
  const uint32_t enemies = 1u << engine::Layers::NameToLayer("Enemy");
  for (const auto& h : origins) {
    engine::Transform* from = h.Get();
    if (!from) continue;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from->position(), direction, hit,
                                  GameData::DistanCheckAttackEnemy(), enemies))
      continue;
    engine::Transform* target = hit.transform();
    if (!target || !target->gameObject().CompareTag("Enemy")) continue;
    auto* enemy = target->gameObject().GetComponentInParent<EnemyController>();
    // Each origin gives one hit, so a dead enemy hides whatever is behind it on that ray, but the
    // next origin is still tried.
    if (enemy && enemy->isAlive) return target;
  }
  return nullptr;
}

void SetCampaignTimeScale(engine::World& world, float value) {
  if (UI::UIManager::GameMode != UI::GAME_MODE::NORMAL) return;
  const float v = std::min(value, 1.0f);
  world.SetTimeScale(v);
  // Scaling both keeps the number of physics steps per real second: at 0.5 the step is 0.01 of
  // game time.
  world.timeSettings().fixedDeltaTime = kPhysicsStep * v;
}

}  // namespace Vantor::Controller
