/*
 * Checks that an indicator returns an arrow only for enabled markers outside the main camera's
 * view, by asking for the arrows directly without running a frame.
 */
#include <gtest/gtest.h>

#include "render/Camera.h"
#include "scene/World.h"
#include "ui/OffScreenIndicator.h"
#include "ui/OffScreenMarker.h"

namespace {

TEST(OffScreenIndicator, PointsAtMarkersOutsideTheViewOnly) {
  engine::World world;
  auto& camObj = world.CreateObject("Camera");
  // Ten units back on z, this camera sees the marker left at the origin in the centre of its view.
  camObj.transform().SetPosition({0, 0, -10});
  camObj.AddComponent<engine::Camera>()->isMain = true;
  auto* indicator = world.CreateObject("Indicator").AddComponent<engine::OffScreenIndicator>();

  auto& seen = world.CreateObject("seen");
  seen.AddComponent<engine::OffScreenMarker>();
  auto& right = world.CreateObject("right");
  // Far to the side at the camera's height, so the arrow points straight right and its tip sits at
  // half the height, 480.
  right.transform().SetPosition({100, 0, 0});
  auto* rightMarker = right.AddComponent<engine::OffScreenMarker>();

  auto arrows = indicator->Arrows(540, 960);
  ASSERT_EQ(arrows.size(), 1u) << "the visible marker gets no arrow";
  EXPECT_NEAR(arrows[0].direction.x, 1, 1e-3);
  EXPECT_NEAR(arrows[0].tip.x, 540 - indicator->margin, 1e-2) << "tip at the right edge";
  EXPECT_NEAR(arrows[0].tip.y, 480, 1e-2);

  rightMarker->SetEnabled(false);
  EXPECT_TRUE(indicator->Arrows(540, 960).empty()) << "a switched-off marker is not shown";
}

}  // namespace
