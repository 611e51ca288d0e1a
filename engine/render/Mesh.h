// Triangle meshes: vertices with optional colours, uvs and bone indices, split into submeshes
// (one per material). Built-in primitives, authored meshes from content ("Mesh/Name" JSON)
// and meshes filled in from code every frame (vision cones).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/Color.h"
#include "math/Vec.h"
#include "scene/Resources.h"

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Quad };

// Axis-aligned box in world or mesh space.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half sizes
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(Vec3 p) const;
  void Encapsulate(Vec3 p);
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

class Mesh {
 public:
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<const Mesh> LoadResource(const ResourceFile& file);
  // Builds from the JSON of docs/content/render.md; throws ContentError naming `file`.
  static std::shared_ptr<Mesh> FromJson(const nlohmann::json& j, const std::string& file);

  // Unit-sized primitives centred on the origin (the capsule and cylinder are 2 tall along y,
  // 1 wide; the quad faces -z, towards the camera).
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& boneIndices() const { return boneIndices_; }
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  const std::vector<int>& Triangles(int subMesh = 0) const;

  // Replaces the vertex list; colours, uvs and bone indices that no longer match its size
  // are dropped, as are triangles naming a vertex that is gone.
  void SetVertices(std::vector<Vec3> vertices);
  void SetUV(std::vector<Vec2> uv);
  void SetColors(std::vector<Color> colors);
  void SetBoneIndices(std::vector<int> bones);
  // Indices in threes; false (mesh unchanged) when the count is not a multiple of 3 or an
  // index is out of range.
  bool SetTriangles(std::vector<int> indices, int subMesh = 0);
  // In-place edits for meshes rebuilt every frame (vision cones): the data is copied into the
  // storage the mesh already holds, so nothing is allocated while the count stays the same. A
  // new vertex count behaves as SetVertices does.
  void UpdateVertices(const Vec3* data, size_t count);
  void UpdateUV(const Vec2* data, size_t count);
  void SetSubMeshCount(int count);
  void Clear();

  Bounds bounds() const;
  // Bumped on every change, so caches can tell a mesh was edited.
  uint64_t version() const { return version_; }

 private:
  void DropStale();

  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<int> boneIndices_;
  std::vector<std::vector<int>> subMeshes_{1};
  uint64_t version_ = 0;
};

}  // namespace engine
