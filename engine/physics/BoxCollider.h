// A box (centre, size) in the object's space, mapped into the play plane.
#pragma once

#include "physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);
  void BuildPlaneShapes(std::vector<PlaneShape>& out) const override;
  static void Describe(TypeBuilder<BoxCollider>& t);

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
