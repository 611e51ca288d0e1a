// Draws the mesh of the object's MeshFilter with the renderer's materials, flat shaded.
#pragma once

#include <vector>

#include "render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  ~MeshRenderer() override;
  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
  static void Describe(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }

 private:
  mutable std::vector<Vec3> world_;  // kept between frames: drawing allocates nothing once warm
};

}  // namespace engine
