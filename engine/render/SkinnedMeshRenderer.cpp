/*
 * Moves each mesh vertex into world space by a single matrix, with no blending between bones, and
 * passes the result on for drawing or culling. Skin does this for all three public calls and reads
 * the transforms afresh each time. They share mutable scratch vectors, so calls on one object must
 * not overlap.
 */
#include "render/SkinnedMeshRenderer.h"

namespace engine {

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Base<Renderer>()
      .Field("mesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

std::vector<Vec3> SkinnedMeshRenderer::WorldVertices() const {
  std::vector<Vec3> out;
  Skin(out, nullptr);
  return out;
}

void SkinnedMeshRenderer::Skin(std::vector<Vec3>& out, std::vector<uint8_t>* mirrored) const {
  out.clear();
  if (mirrored) mirrored->clear();
  if (!sharedMesh) return;
  const Transform* root = rootBone.Get();
  Mat4 fallback = (root ? *root : transform()).localToWorldMatrix();
  std::vector<Mat4>& boneMats = boneMats_;
  std::vector<uint8_t>& live = live_;
  boneMats.resize(bones.size());
  // A dead bone's slot in boneMats may hold a matrix from an earlier call; this flag keeps it from
  // being read.
  live.assign(bones.size(), 0);
  for (size_t b = 0; b < bones.size(); ++b)
    if (const Transform* t = bones[b].Get()) {
      boneMats[b] = t->localToWorldMatrix();
      live[b] = 1;
    }
  const auto& verts = sharedMesh->vertices();
  const auto& boneOf = sharedMesh->boneIndices();
  out.reserve(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    int b = boneOf.empty() ? -1 : boneOf[i];
    // With 2 bones, index 1 uses boneMats[1] if that bone is live, while -1 or 2 takes the
    // fallback.
    const Mat4& m = b >= 0 && size_t(b) < bones.size() && live[b] ? boneMats[b] : fallback;
    out.push_back(m.MultiplyPoint(verts[i]));
    if (mirrored) mirrored->push_back(IsMirrored(m) ? 1 : 0);
  }
}

Bounds SkinnedMeshRenderer::bounds() const {
  std::vector<Vec3>& world = world_;
  Skin(world, nullptr);
  if (world.empty()) return {transform().position(), {}};
  // Starts at a real vertex, so the box doesn't stretch to the object's own position.
  Bounds b{world[0], {}};
  for (Vec3 v : world) b.Encapsulate(v);
  return b;
}

void SkinnedMeshRenderer::Draw(DrawList& list) const {
  if (!sharedMesh) return;
  Skin(world_, &mirrored_);
  // The flags settle the winding per triangle, since bones may be mirrored independently; the
  // plain false gives way to them.
  AddMeshTriangles(list, *sharedMesh, world_, false, *this, &mirrored_);
}

ENGINE_COMPONENT(SkinnedMeshRenderer)

}  // namespace engine
