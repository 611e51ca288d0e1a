// What a flying projectile (a pulled box, a knocked-back weapon) is about to hit, and the one
// time-scale rule the projectiles share.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "scene/Transform.h"

namespace engine {
class World;
}

namespace Vantor::Controller {

// From each origin in order, a ray along `direction`, GameData.DistanCheckAttackEnemy long,
// against the layer "Enemy": the first object it hits tagged "Enemy" whose EnemyController is
// alive, or null.
engine::Transform* LivingEnemyAhead(const std::vector<engine::Handle<engine::Transform>>& origins,
                                    engine::Vec3 direction);

// In the campaign only: the time scale becomes min(value, 1) and the physics step follows it.
void SetCampaignTimeScale(engine::World& world, float value);

}  // namespace Vantor::Controller
