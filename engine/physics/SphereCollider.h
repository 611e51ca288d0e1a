// A sphere (centre, radius); in the plane a circle scaled by the largest axis scale.
#pragma once

#include "physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  void BuildPlaneShapes(std::vector<PlaneShape>& out) const override;
  static void Describe(TypeBuilder<SphereCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
