// A collider's outline as it lies in the play plane, in world coordinates, and the helpers
// that map 3D shapes into the plane.
#pragma once

#include <vector>

#include "math/Mat4.h"
#include "math/Vec.h"

namespace engine {

struct PlaneShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center;               // circles
  float radius = 0;          // circles
  std::vector<Vec2> points;  // polygons: convex, counter-clockwise, 3..8 points

  static PlaneShape Circle(Vec2 c, float r) { return {Kind::Circle, c, r, {}}; }
};

namespace PlaneShapes {
// Convex hull, counter-clockwise, without repeated or collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// Adds a convex outline, split into pieces of at most 8 points; degenerate ones are dropped.
void AddConvex(std::vector<Vec2> points, std::vector<PlaneShape>& out);
// Adds a simple (possibly concave) outline given in order, as triangles.
void AddOutline(std::vector<Vec2> outline, std::vector<PlaneShape>& out);
// The box `center` ± `half` of the space `m` maps to, projected onto the plane.
void AddBox(const Mat4& m, Vec3 center, Vec3 half, std::vector<PlaneShape>& out);
// A capsule with world end points a, b (its axis) and world radius r, projected.
void AddCapsule(Vec3 a, Vec3 b, float r, std::vector<PlaneShape>& out);
}  // namespace PlaneShapes

}  // namespace engine
