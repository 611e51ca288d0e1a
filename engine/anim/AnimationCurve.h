// One animated property of one object under the animator: keys in clip time, sampled with
// linear interpolation (slerp for rotations, stepped for the active flag).
#pragma once

#include <string>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"

namespace engine {

enum class AnimProperty { Position, Rotation, Scale, Active };

// Every property's value travels as a Vec4: xyz for position and scale, a quaternion
// (x, y, z, w) for rotation, x = 0 or 1 for the active flag.
struct CurveKey {
  float time = 0;
  Vec4 value;
};

class AnimationCurve {
 public:
  // `keys` are in ascending time order, at least one.
  AnimationCurve(std::string path, AnimProperty property, std::vector<CurveKey> keys);

  // Child path below the animator's object ("" for the object itself).
  const std::string& path() const { return path_; }
  AnimProperty property() const { return property_; }
  const std::vector<CurveKey>& keys() const { return keys_; }

  // The value at `time`; held at the first and last key outside their range.
  Vec4 Sample(float time) const;

  // `t` of the way from `a` to `b` for this kind of property.
  static Vec4 Blend(AnimProperty property, Vec4 a, Vec4 b, float t);

  static Vec4 FromVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
  static Vec4 FromQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
  static Vec3 ToVec3(Vec4 v) { return {v.x, v.y, v.z}; }
  static Quat ToQuat(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

 private:
  std::string path_;
  AnimProperty property_;
  std::vector<CurveKey> keys_;
};

}  // namespace engine
