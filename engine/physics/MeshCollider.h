// A polygon collider from a content outline: points in the object's space, in order around
// the outline, mapped into the play plane. Convex ones use the hull of the points; others
// are cut into triangles.
#pragma once

#include <vector>

#include "physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);
  bool convex() const { return convex_; }
  void SetConvex(bool on);
  void BuildPlaneShapes(std::vector<PlaneShape>& out) const override;
  static void Describe(TypeBuilder<MeshCollider>& t);

 private:
  std::vector<Vec3> points_;
  bool convex_ = false;
};

}  // namespace engine
