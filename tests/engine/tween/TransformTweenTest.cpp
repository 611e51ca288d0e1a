/*
 * Checks tweens that drive a transform's position, scale and rotation, in world and in local
 * space. The fixture puts the parent at (10, 0, 0), so the two spaces give different numbers for
 * the child. Tests start tweens, step the world at 60 frames a second and compare values part of
 * the way and at the end. Linear easing keeps most midpoints easy to work out.
 */
#include <cmath>

#include "TweenFixture.h"
#include "math/Mathf.h"

using engine::Ease;
using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::TweenTest;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTween : public TweenTest {
 protected:
  // The order of these fields matters: child is created from parent's transform, and t refers into
  // child.
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  Transform& t = child.transform();
  // The child exists by now and moves along, so it starts at world (10, 0, 0) and local (0, 0, 0).
  void SetUp() override { parent.transform().SetPosition({10, 0, 0}); }
};

TEST_F(TransformTween, WorldAndLocalMovesUseTheirOwnSpace) {
  Tweens::Move(t, {20, 4, 0}, 1).SetEase(Ease::Linear);
  Frames(30);
  ExpectNear(t.position(), {15, 2, 0});
  Frames(30);
  EXPECT_EQ(t.position(), (Vec3{20, 4, 0}));

  Tweens::LocalMove(t, {0, 0, 0}, 0.5f);  // from (10, 4, 0); out-quad is 3/4 there at half time
  Frames(15);
  ExpectNear(t.localPosition(), {2.5f, 1, 0});
}

TEST_F(TransformTween, AxisTweensDriveOneAxisEach) {
  t.SetLocalPosition({1, 1, 1});
  Tweens::LocalMoveX(t, 3, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveY(t, -1, 0.5f).SetEase(Ease::Linear);
  Tweens::MoveZ(t, 5, 1).SetEase(Ease::Linear);
  Frames(30);
  // After half a second x is halfway from 1 to 3, y has finished at -1, and z is halfway from 1 to
  // 5.
  ExpectNear(t.localPosition(), {2, -1, 3});
  // LocalMoveX is still running on this axis, so the result relies on the tween made later writing
  // last.
  Tweens::MoveX(t, 0, 0).SetEase(Ease::Linear);  // world x 0 is local x −10
  Frames(1);
  EXPECT_NEAR(t.localPosition().x, -10, 1e-4);
}

TEST_F(TransformTween, ScaleUniformAndPerAxis) {
  Tweens::Scale(t, 3, 1).SetEase(Ease::Linear);
  Frames(30);
  ExpectNear(t.localScale(), {2, 2, 2});
  // The uniform tween has half a second left and would go on writing the same scale.
  Tweens::Kill(child);
  Tweens::Scale(t, Vec3{2, 4, 6}, 0.5f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(t.localScale(), (Vec3{2, 4, 6}));
}

// z angle in (−180, 180].
float SignedZ(const Quat& q) { return engine::Mathf::DeltaAngle(0, q.EulerAngles().z); }

TEST_F(TransformTween, RotationTakesTheShortWayThroughZero) {
  t.SetLocalEulerAngles({0, 0, 350});
  Tweens::LocalRotate(t, Vec3{0, 0, 10}, 1).SetEase(Ease::Linear);
  // Starts just below -10, the signed form of 350, so the first frame passes the check. The turn
  // is 20 degrees in 60 frames; going the long way would drop below -10 at once.
  float last = -10.01f;
  for (int frame = 1; frame <= 60; ++frame) {
    world.Frame(kDt);
    float z = SignedZ(t.localRotation());
    ASSERT_GE(z, last - 1e-3f) << "frame " << frame;
    ASSERT_LE(z, 10.0f + 1e-3f) << "frame " << frame;
    last = z;
    if (frame == 15) {
      EXPECT_NEAR(z, -5, 1e-2);
    }
    if (frame == 30) {
      EXPECT_NEAR(z, 0, 1e-2);
    }
  }
  EXPECT_NEAR(last, 10, 1e-3);
}

TEST_F(TransformTween, WorldRotationUnderARotatedParent) {
  parent.transform().SetEulerAngles({0, 0, 90});
  t.SetLocalEulerAngles({0, 0, 0});
  Tweens::Rotate(t, Quat::Euler(0, 0, 150), 1).SetEase(Ease::Linear);
  Frames(30);
  // The child starts at world 90, so halfway to 150 is 120, which is 30 relative to its parent.
  EXPECT_NEAR(SignedZ(t.rotation()), 120, 1e-2);
  EXPECT_NEAR(SignedZ(t.localRotation()), 30, 1e-2);
  Frames(30);
  EXPECT_NEAR(Quat::Angle(t.rotation(), Quat::Euler(0, 0, 150)), 0, 1e-2);
}

TEST_F(TransformTween, JumpPeaksAtItsPowerAboveTheLine) {
  t.SetPosition({0, 1, 0});
  Tweens::JumpTo(t, {4, 3, 0}, 2, 1, 1).SetEase(Ease::Linear);
  Frames(15);
  ExpectNear(t.position(), {1, 1.5f + 2 * 0.75f, 0});  // 4u(1−u) of the height at u = 1/4
  Frames(15);
  ExpectNear(t.position(), {2, 2 + 2, 0});
  Frames(30);
  EXPECT_EQ(t.position(), (Vec3{4, 3, 0}));

  Tweens::JumpTo(t, {0, 3, 0}, 1.5f, 2, 1).SetEase(Ease::Linear);
  Frames(15);
  // Each jump lasts half a second, so frame 15 is the top of the first, a quarter of the way along
  // x from 4 to 0.
  ExpectNear(t.position(), {3, 3 + 1.5f, 0});  // top of the first of two jumps
  Frames(15);
  ExpectNear(t.position(), {2, 3, 0});  // between the jumps, back on the line
}

}  // namespace
