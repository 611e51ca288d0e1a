// A collider's outline as it lies in the play plane, in world coordinates, and the helpers
// that map 3D shapes into the plane.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "math/Mat4.h"
#include "math/Vec.h"

namespace engine {

// The points of one polygon piece, held inline so that building shapes allocates nothing.
class PlanePoints {
 public:
  static constexpr size_t kCapacity = 8;  // Box2D's most vertices per polygon

  PlanePoints() = default;
  PlanePoints(std::initializer_list<Vec2> points) {
    for (Vec2 p : points) push_back(p);
  }
  // Points past the capacity are dropped (pieces are split before they get there).
  void push_back(Vec2 p) {
    if (size_ < kCapacity) points_[size_++] = p;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Vec2* begin() const { return points_; }
  const Vec2* end() const { return points_ + size_; }
  const Vec2& operator[](size_t i) const { return points_[i]; }
  const Vec2& front() const { return points_[0]; }

 private:
  Vec2 points_[kCapacity];
  size_t size_ = 0;
};

struct PlaneShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center;         // circles
  float radius = 0;    // circles
  PlanePoints points;  // polygons: convex, counter-clockwise, 3..8 points

  static PlaneShape Circle(Vec2 c, float r) { return {Kind::Circle, c, r, {}}; }
};

namespace PlaneShapes {
// Convex hull, counter-clockwise, without repeated or collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// Adds a convex outline, split into pieces of at most 8 points; degenerate ones are dropped.
// Up to 16 points it works in place and allocates nothing.
void AddConvex(const Vec2* points, size_t count, std::vector<PlaneShape>& out);
inline void AddConvex(std::initializer_list<Vec2> points, std::vector<PlaneShape>& out) {
  AddConvex(points.begin(), points.size(), out);
}
inline void AddConvex(const std::vector<Vec2>& points, std::vector<PlaneShape>& out) {
  AddConvex(points.data(), points.size(), out);
}
// Adds a simple (possibly concave) outline given in order, as triangles.
void AddOutline(std::vector<Vec2> outline, std::vector<PlaneShape>& out);
// The box `center` ± `half` of the space `m` maps to, projected onto the plane.
void AddBox(const Mat4& m, Vec3 center, Vec3 half, std::vector<PlaneShape>& out);
// A capsule with world end points a, b (its axis) and world radius r, projected.
void AddCapsule(Vec3 a, Vec3 b, float r, std::vector<PlaneShape>& out);
}  // namespace PlaneShapes

}  // namespace engine
