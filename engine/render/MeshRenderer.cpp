/*
 * Takes the mesh of the MeshFilter on the same object, moves its vertices to world space and hands
 * them to AddMeshTriangles together with the matrix's mirroring.
 */
#include "render/MeshRenderer.h"

#include "render/MeshFilter.h"

namespace engine {

MeshRenderer::~MeshRenderer() = default;

namespace {
const Mesh* FilterMesh(const GameObject& o) {
  const MeshFilter* f = o.GetComponent<MeshFilter>();
  return f ? f->DrawnMesh() : nullptr;
}

}  // namespace

Bounds MeshRenderer::bounds() const {
  const Mesh* mesh = FilterMesh(gameObject());
  Mat4 m = transform().localToWorldMatrix();
  // Without a mesh the box shrinks to a point at the object's origin.
  if (!mesh) return {m.MultiplyPoint({}), {}};
  return TransformBounds(m, mesh->bounds());
}

void MeshRenderer::Draw(DrawList& list) const {
  const Mesh* mesh = FilterMesh(gameObject());
  if (!mesh || mesh->vertices().empty()) return;
  Mat4 m = transform().localToWorldMatrix();
  std::vector<Vec3>& world = world_;
  // Clearing keeps the capacity, so later frames refill the same storage.
  world.clear();
  for (Vec3 v : mesh->vertices()) world.push_back(m.MultiplyPoint(v));
  AddMeshTriangles(list, *mesh, world, IsMirrored(m), *this);
}

ENGINE_COMPONENT(MeshRenderer)

}  // namespace engine
