/*
 * Turns a radius, height and axis into a world-space segment with a radius for
 * PlaneShapes::AddCapsule. Each setter stores its value and then calls ShapeChanged, so a live
 * collider follows the change.
 */
#include "physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "scene/Transform.h"

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis a) {
  direction_ = a;
  ShapeChanged();
}

void CapsuleCollider::BuildPlaneShapes(std::vector<PlaneShape>& out) const {
  // The value indexes scales below, so a number outside the enum must be brought into range.
  int axis = std::clamp(static_cast<int>(direction_), 0, 2);
  Vec3 s = transform().lossyScale();
  float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  // The radius follows the larger of the two cross-section scales, the height its own axis.
  float r = radius_ * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
  // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment of 0.5.
  // A height of 1 or less leaves 0, and both ends meet.
  float half = std::max(height_ * scales[axis] * 0.5f - r, 0.0f);
  Vec3 local = axis == 0 ? Vec3::Right() : axis == 1 ? Vec3::Up() : Vec3::Forward();
  Vec3 along = transform().rotation() * local * half;
  Vec3 c = transform().TransformPoint(center_);
  PlaneShapes::AddCapsule(c - along, c + along, r, out);
}

ENGINE_COMPONENT(CapsuleCollider)

}  // namespace engine
