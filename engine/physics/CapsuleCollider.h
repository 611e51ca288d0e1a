// A capsule (centre, radius, height, axis x/y/z of the object). In the plane it is a
// capsule along wherever its axis ends up, or a circle when the axis ends up along world z.
#pragma once

#include <array>

#include "physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

template <>
struct EnumNames<CapsuleAxis> {
  static constexpr std::array<std::pair<CapsuleAxis, const char*>, 3> values{
      {{CapsuleAxis::X, "X"}, {CapsuleAxis::Y, "Y"}, {CapsuleAxis::Z, "Z"}}};
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  // Full length along the axis, caps included.
  float height() const { return height_; }
  void SetHeight(float h);
  CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis a);
  void BuildPlaneShapes(std::vector<PlaneShape>& out) const override;
  static void Describe(TypeBuilder<CapsuleCollider>& t);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace engine
