/*
 * Stores mesh data and fills it from setters, built-in shapes or JSON. Vertices have to be set
 * before triangles, because SetTriangles checks every index against them, and replacing them drops
 * whatever no longer fits. Successful changes raise version_, so a user that remembers the number
 * can tell its copy is out of date. The solid shapes go through ConvexBuilder, which settles the
 * winding of each face.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"
#include "scene/FieldCodec.h"

namespace engine {

bool Bounds::Contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  // Points exactly on a face count as inside.
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vec3 p) {
  Vec3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  *this = FromMinMax(lo, hi);
}

const std::vector<int>& Mesh::Triangles(int subMesh) const {
  // The result is a reference, so the empty list for a bad index has to outlive the call.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return subMeshes_[subMesh];
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  // Must follow the assignment, since it measures everything against the new vertex count.
  DropStale();
  ++version_;
}

void Mesh::DropStale() {
  size_t n = vertices_.size();
  // Only the length is compared: data of the same length is kept and now belongs to the new
  // vertices.
  if (uv_.size() != n) uv_.clear();
  if (colors_.size() != n) colors_.clear();
  if (boneIndices_.size() != n) boneIndices_.clear();
  for (auto& tris : subMeshes_) {
    // Compacted in place: a mesh that only lost nothing keeps its storage.
    size_t w = 0;
    // The cast turns a negative index into a huge one, so one comparison rejects both kinds. With
    // 4 vertices, {0, 1, 2, 2, 3, 4} keeps just its first triangle. w never passes i, so no unread
    // index is overwritten.
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      if (size_t(tris[i]) < n && size_t(tris[i + 1]) < n && size_t(tris[i + 2]) < n) {
        tris[w++] = tris[i];
        tris[w++] = tris[i + 1];
        tris[w++] = tris[i + 2];
      }
    tris.resize(w);
  }
}

void Mesh::UpdateVertices(const Vec3* data, size_t count) {
  // Has to be read before assign changes the size. With an equal count the triangle indices stay
  // in range and the clean-up can be skipped.
  const bool same = count == vertices_.size();
  // Copies into the storage already held, so data must not point into vertices_ itself.
  vertices_.assign(data, data + count);
  if (!same) DropStale();
  ++version_;
}

void Mesh::UpdateUV(const Vec2* data, size_t count) {
  uv_.assign(data, data + count);
  ++version_;
}

void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::SetBoneIndices(std::vector<int> bones) {
  boneIndices_ = std::move(bones);
  ++version_;
}

bool Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
  // The whole list is checked before anything is stored, so a refused call leaves the mesh and its
  // version as they were.
  if (indices.size() % 3 != 0 || subMesh < 0) return false;
  for (int i : indices)
    if (i < 0 || size_t(i) >= vertices_.size()) return false;
  // Skipped numbers become empty submeshes: setting number 2 on a mesh with one submesh leaves
  // number 1 empty.
  if (subMesh >= subMeshCount()) subMeshes_.resize(subMesh + 1);
  subMeshes_[subMesh] = std::move(indices);
  ++version_;
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  // At least one submesh stays, even for zero or a negative count. Shrinking discards the index
  // lists at the end.
  subMeshes_.resize(std::max(1, count));
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  boneIndices_.clear();
  subMeshes_.assign(1, {});
  ++version_;
}

Bounds Mesh::bounds() const {
  if (vertices_.empty()) return {};
  // Starts from a real vertex, as an empty box at the origin would stretch the result to include
  // the origin.
  Bounds b{vertices_[0], {}};
  for (Vec3 v : vertices_) b.Encapsulate(v);
  return b;
}

namespace {

// Builds a convex primitive centred on the origin; winding is fixed so every face's normal
// (Cross(b - a, c - a)) points away from the centre.
class ConvexBuilder {
 public:
  int Add(Vec3 p, Vec2 uv) {
    verts.push_back(p);
    uvs.push_back(uv);
    return static_cast<int>(verts.size()) - 1;
  }
  void Tri(int a, int b, int c) {
    Vec3 n = Vec3::Cross(verts[b] - verts[a], verts[c] - verts[a]);
    // Drops faces without area, such as the half of a quad whose two corners meet at a pole.
    if (n.SqrLength() < 1e-12f) return;
    Vec3 centroid = (verts[a] + verts[b] + verts[c]) / 3.0f;
    // In a convex solid round the origin, a face's middle lies in its outward direction, so a
    // negative product means the normal points inwards. For (0, 0, 1), (0, 1, 1), (1, 0, 1) the
    // normal is (0, 0, -1) and the middle has z = 1, so b and c swap.
    if (Vec3::Dot(n, centroid) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  void QuadFace(int a, int b, int c, int d) {
    // The corners must be given in order round the face, as the split runs along the diagonal from
    // a to c.
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    // Vertices go in first, or SetTriangles would refuse every index. The lists are moved out, so
    // a builder is good for one mesh.
    m->SetVertices(std::move(verts));
    m->SetUV(std::move(uvs));
    m->SetTriangles(std::move(tris));
    return m;
  }
  std::vector<Vec3> verts;
  std::vector<Vec2> uvs;
  std::vector<int> tris;
};

std::shared_ptr<Mesh> MakeBox() {
  ConvexBuilder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      int idx[4];
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int k = 0; k < 4; ++k) {
        float c[3];
        c[axis] = side;
        // The modulo picks the other two axes: for axis 1 they are 2 and 0. Each side adds its own
        // four vertices, 24 in all, so each can carry the full texture.
        c[(axis + 1) % 3] = us[k];
        c[(axis + 2) % 3] = vs[k];
        idx[k] = b.Add({c[0], c[1], c[2]}, {us[k] + 0.5f, vs[k] + 0.5f});
      }
      b.QuadFace(idx[0], idx[1], idx[2], idx[3]);
    }
  return b.Finish("Box");
}

// Rings of (y, radius) swept around y; the first and last may have radius 0 (poles).
std::shared_ptr<Mesh> Lathe(const std::vector<std::pair<float, float>>& rings, int segments,
                            bool capEnds, std::string name) {
  ConvexBuilder b;
  std::vector<std::vector<int>> idx(rings.size());
  // Each ring repeats its first point at the end, 17 vertices for 16 segments, so that u can reach
  // 1 at the seam instead of running back to 0.
  for (size_t r = 0; r < rings.size(); ++r)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * s / segments;
      auto [y, rad] = rings[r];
      idx[r].push_back(b.Add({std::cos(a) * rad, y, std::sin(a) * rad},
                             {float(s) / segments, float(r) / (rings.size() - 1)}));
    }
  // Joins each ring to the next with quads. At a pole one ring shrinks to a point, and Tri drops
  // the empty half of each quad.
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s)
      b.QuadFace(idx[r][s], idx[r][s + 1], idx[r + 1][s + 1], idx[r + 1][s]);
  if (capEnds)
    for (size_t r : {size_t(0), rings.size() - 1}) {
      int centre = b.Add({0, rings[r].first, 0}, {0.5f, 0.5f});
      for (int s = 0; s < segments; ++s) b.Tri(centre, idx[r][s], idx[r][s + 1]);
    }
  return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MakeSphere() {
  std::vector<std::pair<float, float>> rings;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    // t goes from the bottom pole to the top one: i = 0 gives y = -0.5 with radius 0, and i = 5
    // gives the equator at y = 0 with radius 0.5.
    float t = Mathf::PI * i / n;
    rings.push_back({-0.5f * std::cos(t), 0.5f * std::sin(t)});
  }
  return Lathe(rings, 16, false, "Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
  std::vector<std::pair<float, float>> rings;
  const int n = 5;
  for (int i = 0; i <= n; ++i) {
    float t = 0.5f * Mathf::PI * i / n;
    // The lower cap runs from its pole at y = -1 to its rim at y = -0.5, and the second loop from
    // the rim at 0.5 to the pole at 1. Lathe joins the two rims, which makes the straight side.
    rings.push_back({-0.5f - 0.5f * std::cos(t), 0.5f * std::sin(t)});
  }
  for (int i = 0; i <= n; ++i) {
    float t = 0.5f * Mathf::PI * i / n;
    rings.push_back({0.5f + 0.5f * std::sin(t), 0.5f * std::cos(t)});
  }
  return Lathe(rings, 16, false, "Capsule");
}

std::shared_ptr<Mesh> MakeQuad() {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  // ConvexBuilder cannot orient this one: the face passes through the origin, so its middle gives
  // no outward side and the winding is written by hand.
  m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  m->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Front face towards -z, where the camera is.
  m->SetTriangles({0, 2, 1, 0, 3, 2});
  return m;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  // The first call builds all five shapes, whichever is asked for, and later calls share them.
  static const std::shared_ptr<const Mesh> box = MakeBox(), sphere = MakeSphere(),
                                           capsule = MakeCapsule(),
                                           cylinder =
                                               Lathe({{-1, 0.5f}, {1, 0.5f}}, 16, true, "Cylinder"),
                                           quad = MakeQuad();
  switch (type) {
    case PrimitiveType::Box:
      return box;
    case PrimitiveType::Sphere:
      return sphere;
    case PrimitiveType::Capsule:
      return capsule;
    case PrimitiveType::Cylinder:
      return cylinder;
    case PrimitiveType::Quad:
      return quad;
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  if (!j.is_object()) ctx.Fail("a mesh is an object with \"vertices\" and \"triangles\"");
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vec3> verts;
  {
    if (!j.contains("vertices")) ctx.Fail("missing \"vertices\"");
    PointerScope at(ctx, "vertices");
    FieldCodec<std::vector<Vec3>>::Load(j["vertices"], verts, ctx);
  }
  // Taken before the move, because verts can no longer be relied on for its size afterwards.
  size_t n = verts.size();
  mesh->SetVertices(std::move(verts));
  auto loadIndices = [&](const nlohmann::json& arr, int subMesh) {
    std::vector<int> tris;
    FieldCodec<std::vector<int>>::Load(arr, tris, ctx);
    if (tris.size() % 3 != 0) ctx.Fail("triangle indices must come in threes");
    for (size_t i = 0; i < tris.size(); ++i)
      if (tris[i] < 0 || size_t(tris[i]) >= n) {
        PointerScope idx(ctx, i);
        ctx.Fail("index " + std::to_string(tris[i]) + " is not one of the " + std::to_string(n) +
                 " vertices");
      }
    mesh->SetTriangles(std::move(tris), subMesh);
  };
  if (j.contains("subMeshes")) {
    PointerScope at(ctx, "subMeshes");
    const auto& subs = j["subMeshes"];
    if (!subs.is_array() || subs.empty()) ctx.Fail("expected a non-empty array of index lists");
    // Sized up front from a list known not to be empty, so each loadIndices call below fills a
    // submesh that exists.
    mesh->SetSubMeshCount(static_cast<int>(subs.size()));
    for (size_t s = 0; s < subs.size(); ++s) {
      PointerScope sub(ctx, s);
      loadIndices(subs[s], static_cast<int>(s));
    }
  } else {
    if (!j.contains("triangles")) ctx.Fail("missing \"triangles\" (or \"subMeshes\")");
    PointerScope at(ctx, "triangles");
    loadIndices(j["triangles"], 0);
  }
  // The setters take any length, so the rule of one entry per vertex is enforced here for the
  // optional arrays.
  auto sameSize = [&](const char* key, size_t size) {
    if (size != n) {
      PointerScope at(ctx, key);
      ctx.Fail("has " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices");
    }
  };
  if (j.contains("uv")) {
    std::vector<Vec2> uv;
    {
      PointerScope at(ctx, "uv");
      FieldCodec<std::vector<Vec2>>::Load(j["uv"], uv, ctx);
    }
    // Called after the scope above has closed, because sameSize opens its own for the key and the
    // error path would otherwise hold it twice.
    sameSize("uv", uv.size());
    mesh->SetUV(std::move(uv));
  }
  if (j.contains("colors")) {
    std::vector<Color> colors;
    {
      PointerScope at(ctx, "colors");
      FieldCodec<std::vector<Color>>::Load(j["colors"], colors, ctx);
    }
    sameSize("colors", colors.size());
    mesh->SetColors(std::move(colors));
  }
  if (j.contains("bones")) {
    std::vector<int> bones;
    {
      PointerScope at(ctx, "bones");
      FieldCodec<std::vector<int>>::Load(j["bones"], bones, ctx);
    }
    sameSize("bones", bones.size());
    mesh->SetBoneIndices(std::move(bones));
  }
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::LoadResource(const ResourceFile& file) {
  auto mesh = FromJson(Resources::ParseJsonFile(file.file), file.file.string());
  // FromJson leaves the name unset, and it has to be filled in before the mesh is returned as
  // const.
  mesh->name = file.path;
  return mesh;
}

}  // namespace engine
