// A mesh whose parts follow bones rigidly: each vertex names one bone (the mesh's bone
// indices) and is given in that bone's local space; vertices without a live bone follow the
// root bone, or this object.
#pragma once

#include <memory>
#include <vector>

#include "render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  ~SkinnedMeshRenderer() override;

  std::shared_ptr<const Mesh> sharedMesh;  // content: "mesh"
  std::vector<Handle<Transform>> bones;
  Handle<Transform> rootBone;

  // The vertices as drawn now, in world space.
  std::vector<Vec3> WorldVertices() const;
  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  void Skin(std::vector<Vec3>& out, std::vector<uint8_t>* mirrored) const;
  // Kept between frames so skinning allocates nothing once warm.
  mutable std::vector<Vec3> world_;
  mutable std::vector<uint8_t> mirrored_;
  mutable std::vector<Mat4> boneMats_;
  mutable std::vector<uint8_t> live_;
};

}  // namespace engine
