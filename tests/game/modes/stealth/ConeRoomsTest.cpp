// In every stealth room, every ray of every cone lands where a single ray cast with the cone's
// mask lands, while guards walk, cameras sweep and platforms travel.
#include <gtest/gtest.h>

#include <string>

#include "math/Quat.h"
#include "modes/stealth/LineOfSight.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSettings.h"
#include "scene/Resources.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace {

using Vantor::Stealth::LineOfSight;

TEST(StealthRoomCones, EveryRayMatchesASingleRayCast) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::Resources::ClearCache();
  // The settings come from content, so this runs after the roots are set and before the first
  // world is built.
  engine::PhysicsSettings::LoadFromContent();
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("stealth room " + std::to_string(n));
    // A new world for each room, so no cone or collider of one room can be struck in the next.
    engine::World world;
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    auto room = engine::Resources::LoadTemplate("LevelStealth/Level " + std::to_string(n));
    ASSERT_TRUE(room);
    world.Instantiate(*room);
    size_t compared = 0, struck = 0;
    for (int frame = 0; frame < 240; ++frame) {
      world.Frame(1.0 / 60);
      // Samples at frames 39, 79 and so on up to 239: six looks at the room over its 4 s, far
      // enough apart for things to have moved.
      if (frame % 40 != 39) continue;
      for (LineOfSight* cone : world.FindObjectsOfType<LineOfSight>()) {
        // Cast now: tweens and animators have moved things since the frame's own cast.
        cone->CastFan();
        const engine::Transform& t = cone->transform();
        const engine::Vec3 o = t.position(), fwd = t.forward(), up = t.up();
        // Checked first because hits() is indexed up to RayCount() below. A failed ASSERT leaves
        // the whole test, so later rooms are not run.
        ASSERT_EQ(cone->hits().size(), static_cast<size_t>(cone->RayCount()));
        for (int i = 0; i < cone->RayCount(); ++i) {
          const engine::Vec3 dir = engine::Quat::AngleAxis(cone->RayAngle(i), up) * fwd;
          engine::RaycastHit one;
          const bool hit = engine::Physics::Raycast(o, dir, one, cone->_maxDistance,
                                                    cone->_cullingMask.value);
          const engine::RaycastHit& fan = cone->hits()[i];
          // A fan entry without a collider stands for a miss. Misses count as compared, but have
          // no struck point to check.
          ASSERT_EQ(hit, static_cast<bool>(fan.hitCollider)) << cone->gameObject().name << " ray " << i;
          ++compared;
          if (!hit) continue;
          ++struck;
          ASSERT_EQ(one.hitCollider, fan.hitCollider);
          ASSERT_EQ(one.point, fan.point);
          ASSERT_EQ(one.normal, fan.normal);
          ASSERT_EQ(one.distance, fan.distance);
        }
      }
    }
    // Without these two a room where no cone was found, or where no ray struck, would pass with
    // nothing checked.
    EXPECT_GT(compared, 0u);
    EXPECT_GT(struck, 0u) << "the cones see walls and floors";
  }
}

}  // namespace
