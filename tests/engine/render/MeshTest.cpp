/*
 * Checks the mesh type by itself, with no world or renderer: the built-in shapes, edits from code
 * and loading from JSON. Primitives are tested by geometry, through their bounds, winding and
 * volume. Edits must leave triangles and colours that fit the current vertices, and malformed JSON
 * must raise a ContentError that points at the faulty value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "render/Mesh.h"
#include "scene/ContentError.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

TEST(MeshTest, PrimitivesAreClosedOutwardFacingAndUnitSized) {
  struct Case {
    PrimitiveType type;
    Vec3 size;
    bool closed;
  } cases[] = {{PrimitiveType::Box, {1, 1, 1}, true},
               {PrimitiveType::Sphere, {1, 1, 1}, true},
               {PrimitiveType::Capsule, {1, 2, 1}, true},
               {PrimitiveType::Cylinder, {1, 2, 1}, true},
               {PrimitiveType::Quad, {1, 1, 0}, false}};
  for (const Case& c : cases) {
    auto mesh = Mesh::Primitive(c.type);
    ASSERT_TRUE(mesh);
    engine::Bounds b = mesh->bounds();
    // Extents are half sizes, so doubling them gives the full width to compare.
    EXPECT_NEAR(b.extents.x * 2, c.size.x, 1e-3) << mesh->name;
    EXPECT_NEAR(b.extents.y * 2, c.size.y, 1e-3) << mesh->name;
    EXPECT_NEAR(b.extents.z * 2, c.size.z, 1e-3) << mesh->name;
    const auto& v = mesh->vertices();
    const auto& t = mesh->Triangles();
    ASSERT_GT(t.size(), 0u);
    // Signed volume of a closed, outward-wound surface is positive (and near the shape's).
    double volume = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      Vec3 a = v[t[i]], bb = v[t[i + 1]], cc = v[t[i + 2]];
      Vec3 n = Vec3::Cross(bb - a, cc - a);
      if (c.closed) {
        // The shapes are convex around the origin, so an outward normal points the same way as the
        // triangle's centroid. Zero is accepted because a triangle with no area has no normal.
        EXPECT_GE(Vec3::Dot(n, (a + bb + cc) / 3), 0) << mesh->name << " triangle " << i / 3;
      } else {
        EXPECT_LT(n.z, 0) << "quad faces -z";
      }
      // Adds the signed volume of the tetrahedron from the origin to this triangle. Inward winding
      // would make the sum negative. The ideal sphere of diameter 1 is the smallest closed shape
      // here at about 0.52, so 0.3 leaves room for coarse facets.
      volume += Vec3::Dot(a, Vec3::Cross(bb, cc)) / 6.0;
    }
    if (c.closed) {
      EXPECT_GT(volume, 0.3) << mesh->name;
    }
  }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
}

TEST(MeshTest, EditsKeepTheMeshConsistent) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 1, 2, 1, 3, 2}));
  // Kept to show that a refused edit changes neither the triangles nor the version, while the
  // accepted edits below raise it.
  uint64_t v = m.version();
  EXPECT_FALSE(m.SetTriangles({0, 1}));     // not in threes
  EXPECT_FALSE(m.SetTriangles({0, 1, 4}));  // no vertex 4
  EXPECT_EQ(m.Triangles().size(), 6u);
  EXPECT_EQ(m.version(), v);
  m.SetColors(
      {engine::Color::Red(), engine::Color::Red(), engine::Color::Red(), engine::Color::Red()});
  // Fewer vertices: the triangle naming vertex 3 and the colours go.
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(m.colors().empty());
  EXPECT_GT(m.version(), v);
  // Writing submesh 2 makes the count 3 and leaves submesh 1 empty in between. Asking for an index
  // past the end also gives an empty list.
  EXPECT_TRUE(m.SetTriangles({0, 2, 1}, 2));
  EXPECT_EQ(m.subMeshCount(), 3);
  EXPECT_TRUE(m.Triangles(1).empty());
  EXPECT_TRUE(m.Triangles(7).empty());
  m.Clear();
  EXPECT_TRUE(m.vertices().empty());
  EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(MeshTest, AuthoredMeshLoadsWithSubmeshesAndColours) {
  auto j = nlohmann::json::parse(R"({
    "vertices": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]],
    "subMeshes": [[0,2,1],[0,1,3]],
    "colors": ["#FF0000", "#00FF00", [0,0,1], "#FFFFFF80"],
    "uv": [[0,0],[1,0],[0,1],[1,1]],
    "bones": [0, 0, 1, 1]})");
  auto m = Mesh::FromJson(j, "Mesh/T.json");
  EXPECT_EQ(m->vertices().size(), 4u);
  EXPECT_EQ(m->subMeshCount(), 2);
  // These indices count from the start of the one vertex list that both submeshes share.
  EXPECT_EQ(m->Triangles(1), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(m->colors()[1], engine::Color(0, 1, 0, 1));
  EXPECT_EQ(m->boneIndices()[3], 1);
}

TEST(MeshTest, MalformedMeshesNameTheFault) {
  struct Case {
    const char* json;
    const char* pointer;
    const char* words;
  } cases[] = {
      {R"([1,2])", "", "object"},
      {R"({"triangles": []})", "", "vertices"},
      {R"({"vertices": [[0,0,0]]})", "", "triangles"},
      {R"({"vertices": [[0,"up",0]], "triangles": []})", "/vertices/0", ""},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1]})", "/triangles", "threes"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,3]})", "/triangles/2",
       "not one of the 3 vertices"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "colors": ["#FFF"]})",
       "/colors", ""},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "uv": [[0,0]]})", "/uv",
       "1 entries for 3 vertices"},
      {R"({"vertices": [[0,0,0]], "subMeshes": []})", "/subMeshes", "non-empty"},
  };
  for (const Case& c : cases) {
    try {
      Mesh::FromJson(nlohmann::json::parse(c.json), "Mesh/Bad.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "Mesh/Bad.json");
      // The expected pointer is compared as a prefix, so "/vertices/0" also accepts a deeper path
      // such as "/vertices/0/1". In the case with triangles [0,1,3], the value 3 sits at index 2,
      // hence "/triangles/2".
      EXPECT_EQ(e.pointer().substr(0, std::string(c.pointer).size()), c.pointer) << c.json;
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

}  // namespace
