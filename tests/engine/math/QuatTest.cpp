#include <gtest/gtest.h>

#include "math/Quat.h"

using engine::Quat;
using engine::Vec3;

namespace {

void ExpectQuat(Quat a, Quat b) {
  // q and -q are the same rotation.
  float sign = Quat::Dot(a, b) < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR(a.x, sign * b.x, 1e-5f);
  EXPECT_NEAR(a.y, sign * b.y, 1e-5f);
  EXPECT_NEAR(a.z, sign * b.z, 1e-5f);
  EXPECT_NEAR(a.w, sign * b.w, 1e-5f);
}

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

constexpr float h = 0.70710678f;

TEST(Quat, EulerMatchesHandWorkedQuaternions) {
  struct Case {
    Vec3 euler;
    Quat expected;
  } cases[] = {
      {{0, 0, 90}, {0, 0, h, h}},
      {{90, 0, 0}, {h, 0, 0, h}},
      {{0, 90, 0}, {0, h, 0, h}},
      // z, then x, then y: qy * qx, worked out by hand.
      {{90, 90, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectQuat(Quat::Euler(c.euler), c.expected);
  }
}

TEST(Quat, OrderAppliesZThenXThenY) {
  // +z turned 90° about x points down; the later turn about y leaves it there.
  ExpectVec(Quat::Euler(90, 90, 0) * Vec3::Forward(), {0, -1, 0});
  // A positive turn about z takes +y towards -x (counter-clockwise on screen).
  ExpectVec(Quat::Euler(0, 0, 90) * Vec3::Up(), {-1, 0, 0});
}

TEST(Quat, EulerReadsBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{-90, 0, 0}, {270, 0, 0}},
      {{10, -20, 30}, {10, 340, 30}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{45, 120, 200}, {45, 120, 200}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vec3 e = Quat::Euler(c.in).EulerAngles();
    ExpectVec(e, c.out, 2e-3f);
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUp) {
  Quat q = Quat::LookRotation({1, 0, 0}, Vec3::Up());
  ExpectVec(q * Vec3::Forward(), {1, 0, 0});
  ExpectVec(q * Vec3::Up(), {0, 1, 0});
  ExpectVec(q.EulerAngles(), {0, 90, 0}, 1e-3f);
  // Forward parallel to up still gives a valid rotation.
  ExpectVec(Quat::LookRotation({0, 1, 0}, Vec3::Up()) * Vec3::Forward(), {0, 1, 0});
}

}  // namespace
