/*
 * Holds a renderer's materials and offers helpers that turn a mesh into draw list triangles. Each
 * slot can have a shared material and an instance of its own; drawing prefers the instance, then
 * the shared one, then a default. Activation registers the component with the RenderSystem, which
 * calls it during a frame.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::sharedMaterials).Field("sortingOrder", &Renderer::sortingOrder);
}

const Material* Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(material));
  else
    sharedMaterials[0] = std::move(material);
  // Drops the slot's instance, which would otherwise keep hiding the new shared material.
  if (!instances_.empty()) instances_[0] = nullptr;
}

// Copies the shared material on first access, so edits affect this renderer alone. Asking for slot
// 2 first grows the list to three, leaving 0 and 1 null and still shared.
Material& Renderer::material(int slot) {
  slot = std::max(0, slot);
  if (instances_.size() <= size_t(slot)) instances_.resize(slot + 1);
  if (!instances_[slot]) {
    const Material* shared =
        size_t(slot) < sharedMaterials.size() ? sharedMaterials[slot].get() : nullptr;
    instances_[slot] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    instances_[slot]->name += " (Instance)";
  }
  return *instances_[slot];
}

// A null material removes the instance, so the slot shows its shared material again.
void Renderer::SetMaterial(std::shared_ptr<Material> material, int slot) {
  slot = std::max(0, slot);
  if (instances_.size() <= size_t(slot)) instances_.resize(slot + 1);
  instances_[slot] = std::move(material);
}

int Renderer::materialCount() const {
  return static_cast<int>(std::max(sharedMaterials.size(), instances_.size()));
}

const Material& Renderer::DrawMaterial(int slot) const {
  static const Material kDefault;
  size_t count = std::max(sharedMaterials.size(), instances_.size());
  if (count == 0) return kDefault;
  // Slots past the end use the last one: with two materials, slot 5 reads slot 1.
  size_t i = std::min(size_t(std::max(0, slot)), count - 1);
  if (i < instances_.size() && instances_[i]) return *instances_[i];
  if (i < sharedMaterials.size() && sharedMaterials[i]) return *sharedMaterials[i];
  return kDefault;
}

ENGINE_COMPONENT(Renderer)

void Renderer::OnActivate() { RenderSystem::Of(world()).Register(*this); }

void Renderer::OnDeactivate() {
  visible_ = false;
  // GetSystem rather than Of, so that deactivating never installs a RenderSystem.
  if (auto* rs = world().GetSystem<RenderSystem>()) rs->Unregister(*this);
}

// A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3); without the absolute values the -1
// in the matrix would give a negative extent.
Bounds TransformBounds(const Mat4& m, const Bounds& local) {
  Vec3 c = m.MultiplyPoint(local.center);
  Vec3 e = local.extents;
  Vec3 ext;
  // The box of a transformed box: sum of the absolute images of each half axis.
  for (int row = 0; row < 3; ++row) {
    float v = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y +
              std::fabs(m.at(row, 2)) * e.z;
    (row == 0 ? ext.x : row == 1 ? ext.y : ext.z) = v;
  }
  return {c, ext};
}

// A negative determinant means handedness flips: scale (-1, 1, 1) gives -1, while (-1, -1, 1)
// gives 1 and is not mirrored.
bool IsMirrored(const Mat4& m) {
  float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
              m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
              m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  return det < 0;
}

void AddMeshTriangles(DrawList& list, const Mesh& mesh, const std::vector<Vec3>& world,
                      bool mirrored, const Renderer& renderer,
                      const std::vector<uint8_t>* mirroredVertex) {
  const auto& colors = mesh.colors();
  const auto& uv = mesh.uv();
  const int subMeshes = mesh.subMeshCount();
  for (int s = 0; s < std::max(subMeshes, renderer.materialCount()); ++s) {
    if (subMeshes == 0) break;
    // Equal depth keeps the order added, so an extra slot's copy lands over the submesh.
    const Material& mat = renderer.DrawMaterial(s);
    // With two submeshes and three materials, s = 2 draws submesh 1 again with the third material.
    const auto& tris = mesh.Triangles(std::min(s, subMeshes - 1));
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      int idx[3] = {tris[i], tris[i + 1], tris[i + 2]};
      // Mirroring reverses the winding, and swapping two corners restores it. Per-vertex flags,
      // when given, override `mirrored`, and the first corner decides for the whole triangle.
      if (mirroredVertex ? (*mirroredVertex)[idx[0]] != 0 : mirrored) std::swap(idx[1], idx[2]);
      Vec3 p[3] = {world[idx[0]], world[idx[1]], world[idx[2]]};
      Color c[3];
      Vec2 t[3];
      if (!colors.empty())
        for (int k = 0; k < 3; ++k) c[k] = colors[idx[k]];
      if (!uv.empty())
        for (int k = 0; k < 3; ++k) t[k] = uv[idx[k]];
      list.AddTriangle(p, colors.empty() ? nullptr : c, uv.empty() ? nullptr : t, mat,
                       renderer.sortingOrder);
    }
  }
}

}  // namespace engine
