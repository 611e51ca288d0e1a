/*
 * Samples keyed values and blends two of them by property kind. Sample finds the keys around a
 * time and leaves the mixing to Blend, which also serves for fading between whole poses.
 */
#include "anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::string path, AnimProperty property, std::vector<CurveKey> keys)
    : path_(std::move(path)), property_(property), keys_(std::move(keys)) {}

Vec4 AnimationCurve::Sample(float time) const {
  // These two returns also cover a single key, and leave upper_bound with a key on either side of
  // time.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  // Keys at 1 and 3 sampled at 1.5 give t = 0.5 / 2 = 0.25.
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  // The active flag holds the earlier key's value until the next key is reached.
  if (property_ == AnimProperty::Active) return a.value;
  return Blend(property_, a.value, b.value, t);
}

Vec4 AnimationCurve::Blend(AnimProperty property, Vec4 a, Vec4 b, float t) {
  switch (property) {
    case AnimProperty::Rotation:
      return FromQuat(Quat::Slerp(ToQuat(a), ToQuat(b), t));
    case AnimProperty::Active:
      // Between two poses the flag cannot be mixed, so it flips halfway.
      return t < 0.5f ? a : b;
    case AnimProperty::Position:
    case AnimProperty::Scale:
      break;
  }
  return FromVec3(Vec3::Lerp(ToVec3(a), ToVec3(b), t));
}

}  // namespace engine
