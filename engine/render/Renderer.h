// Base of everything drawn in the 3D pass: its materials (shared from content, or this
// renderer's own copies), draw order and visibility. Subclasses add their geometry per camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/DrawList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "scene/Registry.h"

namespace engine {

class Renderer : public Component {
 public:
  ~Renderer() override;

  // Content: "materials": ["Material/Red", ...]. Slot i colours submesh i; the last one is
  // reused for extra submeshes, and slots beyond the submeshes draw the last submesh again
  // over itself (an overlay, such as a translucent grey over a dropped shield).
  std::vector<std::shared_ptr<const Material>> sharedMaterials;
  int sortingOrder = 0;  // higher draws later, over lower, whatever the depth

  // The first shared material, or null.
  const Material* sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<const Material> material);
  // This renderer's own copy of material `slot`, made from the shared one on first use (a
  // white default when there is none); later edits change this renderer only.
  Material& material(int slot = 0);
  // Makes `material` this renderer's own for `slot` (a copy made elsewhere, say).
  void SetMaterial(std::shared_ptr<Material> material, int slot = 0);
  // What slot `slot` draws with: the copy if one was made, else the shared material, else a
  // plain white lit default.
  const Material& DrawMaterial(int slot) const;
  // How many material slots there are (shared or own), at least 1 once any is set.
  int materialCount() const;

  // Drawn by any camera in the last frame.
  bool isVisible() const { return visible_; }
  // World-space box of the geometry, for culling.
  virtual Bounds bounds() const = 0;
  // Adds this renderer's geometry for one camera.
  virtual void Draw(DrawList& list) const = 0;

  static void Describe(TypeBuilder<Renderer>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class RenderSystem;
  std::vector<std::shared_ptr<Material>> instances_;
  bool visible_ = false;
};

// World bounds of a mesh-space box under a matrix.
Bounds TransformBounds(const Mat4& m, const Bounds& local);

// Adds a mesh's triangles given its vertices already in world space; `mirrored` (an odd
// number of negative scales) flips the winding so front faces stay front.
// `mirroredVertex`, when given, decides per triangle by its first vertex instead.
void AddMeshTriangles(DrawList& list, const Mesh& mesh, const std::vector<Vec3>& world,
                      bool mirrored, const Renderer& renderer,
                      const std::vector<uint8_t>* mirroredVertex = nullptr);
// An odd number of negative scales in the matrix.
bool IsMirrored(const Mat4& m);

}  // namespace engine
