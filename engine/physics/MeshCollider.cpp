/*
 * Feeds a stored outline to the collider shape builder as a 2D polygon, as a hull or as an
 * outline. Both setters store first and then call ShapeChanged, so a change of either field is
 * announced.
 */
#include "physics/MeshCollider.h"

#include "scene/Transform.h"

namespace engine {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  t.Base<Collider>()
      .Field("points", &MeshCollider::points_)
      .Field("convex", &MeshCollider::convex_);
}

void MeshCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
  convex_ = on;
  ShapeChanged();
}

void MeshCollider::BuildPlaneShapes(std::vector<PlaneShape>& out) const {
  Mat4 m = transform().localToWorldMatrix();
  std::vector<Vec2> plane;
  plane.reserve(points_.size());
  // The full matrix is applied before z is dropped, so an object tilted out of the plane gets a
  // foreshortened outline.
  for (Vec3 p : points_) plane.push_back(m.MultiplyPoint(p).XY());
  if (convex_)
    PlaneShapes::AddConvex(std::move(plane), out);
  else
    PlaneShapes::AddOutline(std::move(plane), out);
}

ENGINE_COMPONENT(MeshCollider)

}  // namespace engine
