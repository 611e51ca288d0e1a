// The kill shake: the camera jitters within the amount while the duration lasts, then rests.
#include <gtest/gtest.h>

#include "controller/CameraShake.h"
#include "scene/World.h"

namespace {

using engine::Vec3;
using Vantor::Controller::CameraShake;

TEST(EnemyCameraShake, JittersWithinTheAmountForTheDurationThenReturnsHome) {
  engine::World world;
  engine::GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetLocalPosition({1, 2, -10});
  auto* shake = cam.AddComponent<CameraShake>();
  world.Frame(1.0 / 60);
  // The rest position is taken from the camera by the end of the first frame, so the camera is
  // placed before it.
  EXPECT_EQ(shake->originalPos, (Vec3{1, 2, -10}));

  // At 60 frames a second 0.2 s is 12 frames. The loop looks at the first 6, while the shake is
  // still on.
  shake->shakeDuration = 0.2f;
  bool moved = false;
  for (int i = 0; i < 6; ++i) {
    world.Frame(1.0 / 60);
    const Vec3 offset = cam.transform().localPosition() - shake->originalPos;
    EXPECT_LE(offset.Length(), shake->shakeAmount + 1e-4f);
    moved = moved || offset.Length() > 1e-4f;
  }
  EXPECT_TRUE(moved);
  // Twelve more frames make 18, or 0.3 s, well past the duration.
  for (int i = 0; i < 12; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(shake->shakeDuration, 0);
  EXPECT_EQ(cam.transform().localPosition(), (Vec3{1, 2, -10}));
  CameraShake::Reset();
}

}  // namespace
