// Easing curves (the standard Penner equations) for tweens and scripted motion.
#pragma once

#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// What a tween uses when none is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction for progress t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
// Elastic and Back overshoot in between.
float EaseEvaluate(Ease ease, float t);

// The name as written in content, e.g. "OutQuad".
std::string_view EaseName(Ease ease);
// Exact, case-sensitive match of a name from EaseName; false leaves `out` untouched.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
