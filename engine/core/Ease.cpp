/*
 * Turns tween progress into an eased fraction and maps curves to and from their names.
 * EaseEvaluate settles the two ends itself and hands only progress strictly between 0 and 1 to
 * Evaluate, which picks the formula and works in double before the result is narrowed to float.
 * The name table is indexed by enum value, so its order must follow the enumerators of Ease
 * exactly.
 */
#include "core/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the Back curves swing past their ends: with this value InBack dips to about -0.1.
constexpr double kBackOvershoot = 1.70158;

// clang-format off
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

double OutBounce(double t) {
  // Four parabolas of equal steepness, the later three centred on the low point of their bounce.
  // Since k is 2.75 squared, the first reaches exactly 1 at t = 1 / 2.75, and each later piece
  // starts and ends at 1 as well, so the curve has no jumps.
  constexpr double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

// With amplitude 1 the phase shift is a quarter period.
double ElasticWave(double t, double period) {
  // At t = 0 this is sin(-pi/2) = -1, which makes OutElastic start at -1 + 1 = 0.
  return std::sin((t - period / 4) * (2 * kPi) / period);
}

// The "in" half of a power curve mirrored for "out" and joined at 0.5 for "in-out".
double InPower(double t, int n) { return std::pow(t, n); }
double OutPower(double t, int n) { return 1 - std::pow(1 - t, n); }
double InOutPower(double t, int n) {
  return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
}

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // At t = 0 this would give 2^-10, about 0.001, not 0.
      return std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InElastic:
      return -std::pow(2, 10 * (t - 1)) * ElasticWave(t - 1, 0.3);
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * ElasticWave(t, 0.3) + 1;
    case Ease::InOutElastic: {
      // Recentred to run from -1 to 1; both branches meet at 0.5 when u is 0.
      double u = 2 * t - 1;
      return u < 0 ? -std::pow(2, 10 * u) * ElasticWave(u, 0.45) / 2
                   : std::pow(2, -10 * u) * ElasticWave(u, 0.45) / 2 + 1;
    }
    case Ease::InBack:
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      double u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      // Each half is scaled to half height, which would halve the swing too; the larger factor
      // keeps it at about 0.1.
      constexpr double s = kBackOvershoot * 1.525;
      double u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      // OutBounce run backwards and upside down, so the small bounces come first.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : OutBounce(2 * t - 1) / 2 + 0.5;
  }
  // Reached only for a value that is no enumerator; it then acts as Linear, matching the fallback
  // in EaseName.
  return t;
}

}  // namespace

// The negated comparison also catches NaN, which therefore yields 0 instead of spreading into the
// result.
float EaseEvaluate(Ease ease, float t) {
  // Expo and Elastic only approach their ends, so the ends are pinned.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Linear");
}

bool EaseFromName(std::string_view name, Ease& out) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
