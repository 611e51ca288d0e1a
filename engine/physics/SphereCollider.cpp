/*
 * Places the sphere in the play plane as one world-space circle, and reports a new radius through
 * ShapeChanged.
 */
#include "physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "scene/Transform.h"

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::BuildPlaneShapes(std::vector<PlaneShape>& out) const {
  Vec3 s = transform().lossyScale();
  // Absolute values keep a mirrored axis from shrinking it: scale (-2,1,1) turns radius 0.5 into
  // 1.
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vec3 c = transform().TransformPoint(center_);
  out.push_back(PlaneShape::Circle(c.XY(), radius_ * scale));
}

ENGINE_COMPONENT(SphereCollider)

}  // namespace engine
