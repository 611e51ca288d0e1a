/*
 * Picks the mesh to draw by a fixed precedence, and copies it on the first request for an editable
 * one, so those edits leave the shared or primitive mesh unchanged.
 */
#include "render/MeshFilter.h"

namespace engine {

MeshFilter::~MeshFilter() = default;

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
  t.Field("primitive", &MeshFilter::primitive).Field("mesh", &MeshFilter::sharedMesh);
}

const Mesh* MeshFilter::DrawnMesh() const {
  if (own_) return own_.get();
  if (sharedMesh) return sharedMesh.get();
  return Mesh::Primitive(primitive).get();
}

Mesh& MeshFilter::mesh() {
  if (!own_) {
    const Mesh* drawn = DrawnMesh();
    own_ = drawn ? std::make_shared<Mesh>(*drawn) : std::make_shared<Mesh>();
  }
  return *own_;
}

ENGINE_COMPONENT(MeshFilter)

}  // namespace engine
