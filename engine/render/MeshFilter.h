// Which mesh an object's MeshRenderer draws: a primitive, a content mesh, or a mesh that code
// fills in (vision cones edit theirs every frame).
#pragma once

#include <memory>

#include "render/Mesh.h"
#include "scene/Registry.h"

namespace engine {

template <>
struct EnumNames<PrimitiveType> {
  static constexpr std::pair<PrimitiveType, const char*> values[] = {
      {PrimitiveType::None, "None"},         {PrimitiveType::Box, "Box"},
      {PrimitiveType::Sphere, "Sphere"},     {PrimitiveType::Capsule, "Capsule"},
      {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Quad, "Quad"}};
};

class MeshFilter : public Component {
 public:
  ~MeshFilter() override;

  PrimitiveType primitive = PrimitiveType::None;  // used when no mesh is given
  std::shared_ptr<const Mesh> sharedMesh;         // content: "mesh": "Mesh/Name"

  // What is drawn: the own mesh if one was made, else `sharedMesh`, else the primitive.
  const Mesh* DrawnMesh() const;
  // This filter's own editable mesh: a copy of what was drawn, made on first use (empty when
  // there was nothing).
  Mesh& mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh) { own_ = std::move(mesh); }

  static void Describe(TypeBuilder<MeshFilter>& t);

 private:
  std::shared_ptr<Mesh> own_;
};

}  // namespace engine
