/*
 * Compares the engine's easing curves with separate reference versions. The penner functions take
 * elapsed time t, start b, change c and duration d; the main test calls them with b = 0, c = 1 and
 * d = 1, so their results compare directly with EaseEvaluate. A table links each curve to its name
 * and reference, and the same loop checks the conversion between names and values. The remaining
 * tests cover out-of-range progress, unknown names and the default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Ease.h"

namespace engine {
namespace {

// The equations in their classic (t, b, c, d) form, kept apart from the engine's rewrite.
namespace penner {
constexpr double PI = 3.14159265358979323846;
using F = double (*)(double t, double b, double c, double d);

double linear(double t, double b, double c, double d) { return c * t / d + b; }
double inSine(double t, double b, double c, double d) {
  return -c * std::cos(t / d * (PI / 2)) + c + b;
}
double outSine(double t, double b, double c, double d) {
  return c * std::sin(t / d * (PI / 2)) + b;
}
double inOutSine(double t, double b, double c, double d) {
  return -c / 2 * (std::cos(PI * t / d) - 1) + b;
}
double inQuad(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double outQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double inOutQuad(double t, double b, double c, double d) {
  // Rescaled to 0..2 so that each half spans 1. Progress 0.75 becomes 1.5, then 0.5 after the
  // decrement, and gives 0.875.
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t--;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double outCubic(double t, double b, double c, double d) {
  // t now runs from -1 to 0, so its cube plus one climbs from 0 to 1: at the midpoint, -0.125 + 1
  // = 0.875.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double inOutCubic(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
double inQuart(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t + b;
}
double outQuart(double t, double b, double c, double d) {
  t = t / d - 1;
  // An even power loses the sign of the shifted t, so the curve is negated here instead of having
  // one added as in outCubic.
  return -c * (t * t * t * t - 1) + b;
}
double inOutQuart(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
double inQuint(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
double outQuint(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
double inOutQuint(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
double inExpo(double t, double b, double c, double d) {
  // The power alone would leave 2^-10, about 0.001 of c, at the start, so t = 0 is handled apart.
  return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
double outExpo(double t, double b, double c, double d) {
  return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double inOutExpo(double t, double b, double c, double d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
  t--;
  return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
double inCirc(double t, double b, double c, double d) {
  t /= d;
  // A quarter circle; the root is real only while t stays within -1 to 1.
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double outCirc(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
double inOutCirc(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
double inElastic(double t, double b, double c, double d) {
  // The start is returned outright because the formula below would give about -0.0005 of c there
  // instead of 0.
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  // p is the period of the oscillation and s a quarter of it. That puts the sine at -1 when the
  // shifted t is 0, so the curve arrives at b + c.
  double p = d * 0.3, a = c, s = p / 4;
  t -= 1;
  return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
double outElastic(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3, a = c, s = p / 4;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d / 2;
  // t has been rescaled to 0..2, so the end is 2 here, not 1.
  if (t == 2) return b + c;
  double p = d * (0.3 * 1.5), a = c, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
  }
  t -= 1;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}
double inBack(double t, double b, double c, double d) {
  // This s makes the curve dip to about -0.1 of c near t = 0.42 before it rises.
  double s = 1.70158;
  t /= d;
  return c * t * t * ((s + 1) * t - s) + b;
}
double outBack(double t, double b, double c, double d) {
  double s = 1.70158;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double inOutBack(double t, double b, double c, double d) {
  double s = 1.70158;
  t /= d / 2;
  if (t < 1) {
    // Each half is drawn at half height, so s grows by 1.525 to keep the overshoot near a tenth of
    // c.
    s *= 1.525;
    return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  }
  t -= 2;
  s *= 1.525;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double outBounce(double t, double b, double c, double d) {
  t /= d;
  // Four parabolas share the factor 7.5625, which is 2.75 squared, so the first reaches 1 exactly
  // at t = 1/2.75. The later arcs dip to 0.75, 0.9375 and 0.984375 at their lowest points and meet
  // at 1.
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
double inBounce(double t, double b, double c, double d) {
  // outBounce run backwards and upside down. The inner call gets 0 for b, so the start is added
  // only once.
  return c - outBounce(d - t, 0, c, d) + b;
}
double inOutBounce(double t, double b, double c, double d) {
  // At t = 0.25 with d = 1 this is inBounce(0.5) = 0.234375, halved to 0.1171875.
  if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
  return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}
}  // namespace penner

TEST(Ease, EveryCurveMatchesItsPennerEquation) {
  const struct {
    Ease ease;
    const char* name;
    penner::F reference;
  } cases[] = {
      {Ease::Linear, "Linear", penner::linear},
      {Ease::InSine, "InSine", penner::inSine},
      {Ease::OutSine, "OutSine", penner::outSine},
      {Ease::InOutSine, "InOutSine", penner::inOutSine},
      {Ease::InQuad, "InQuad", penner::inQuad},
      {Ease::OutQuad, "OutQuad", penner::outQuad},
      {Ease::InOutQuad, "InOutQuad", penner::inOutQuad},
      {Ease::InCubic, "InCubic", penner::inCubic},
      {Ease::OutCubic, "OutCubic", penner::outCubic},
      {Ease::InOutCubic, "InOutCubic", penner::inOutCubic},
      {Ease::InQuart, "InQuart", penner::inQuart},
      {Ease::OutQuart, "OutQuart", penner::outQuart},
      {Ease::InOutQuart, "InOutQuart", penner::inOutQuart},
      {Ease::InQuint, "InQuint", penner::inQuint},
      {Ease::OutQuint, "OutQuint", penner::outQuint},
      {Ease::InOutQuint, "InOutQuint", penner::inOutQuint},
      {Ease::InExpo, "InExpo", penner::inExpo},
      {Ease::OutExpo, "OutExpo", penner::outExpo},
      {Ease::InOutExpo, "InOutExpo", penner::inOutExpo},
      {Ease::InCirc, "InCirc", penner::inCirc},
      {Ease::OutCirc, "OutCirc", penner::outCirc},
      {Ease::InOutCirc, "InOutCirc", penner::inOutCirc},
      {Ease::InElastic, "InElastic", penner::inElastic},
      {Ease::OutElastic, "OutElastic", penner::outElastic},
      {Ease::InOutElastic, "InOutElastic", penner::inOutElastic},
      {Ease::InBack, "InBack", penner::inBack},
      {Ease::OutBack, "OutBack", penner::outBack},
      {Ease::InOutBack, "InOutBack", penner::inOutBack},
      {Ease::InBounce, "InBounce", penner::inBounce},
      {Ease::OutBounce, "OutBounce", penner::outBounce},
      {Ease::InOutBounce, "InOutBounce", penner::inOutBounce},
  };
  // The row count must match the number of curves, so a new curve needs a row.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kEaseCount));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseEvaluate(c.ease, 1.0f), 1.0f);
    // Quarter points, the join of the in-out halves, and off-grid points inside bounce arcs.
    for (float t : {0.1f, 0.25f, 0.37f, 0.5f, 0.63f, 0.75f, 0.9f, 0.97f}) {
      EXPECT_NEAR(EaseEvaluate(c.ease, t), c.reference(t, 0, 1, 1), 2e-6) << t;
    }
    Ease parsed = Ease::Linear;
    EXPECT_EQ(EaseName(c.ease), c.name);
    EXPECT_TRUE(EaseFromName(c.name, parsed));
    EXPECT_EQ(parsed, c.ease);
  }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
  // Unclamped, the reference outBack at -0.5 gives about -4.29, and inBack at 1.5 about 5.29.
  EXPECT_EQ(EaseEvaluate(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_EQ(EaseEvaluate(Ease::InBack, 1.5f), 1.0f);
  // NaN compares false with any bound, yet it must still come out as 0.
  EXPECT_EQ(EaseEvaluate(Ease::OutQuad, std::nanf("")), 0.0f);
}

TEST(Ease, UnknownNamesAreRejected) {
  Ease out = Ease::InBounce;
  // Matching is exact: case, trailing spaces and prefixes all count.
  for (const char* name : {"", "outQuad", "OutQuad ", "EaseOutQuad", "Quad"}) {
    EXPECT_FALSE(EaseFromName(name, out)) << name;
  }
  EXPECT_EQ(out, Ease::InBounce);
}

TEST(Ease, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(EaseEvaluate(kDefaultEase, 0.5f), 0.75f);
}

}  // namespace
}  // namespace engine
