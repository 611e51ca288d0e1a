// What the renderer implements to see the physics world: colliders, contacts and rays, in
// world coordinates of the play plane.
#pragma once

#include <vector>

#include "math/Color.h"
#include "math/Vec.h"

namespace engine {

class PhysicsDebugSink {
 public:
  virtual ~PhysicsDebugSink() = default;
  virtual void Polygon(const std::vector<Vec2>& points, Color color) = 0;
  virtual void Circle(Vec2 center, float radius, Color color) = 0;
  virtual void Segment(Vec2 a, Vec2 b, Color color) = 0;
  virtual void Point(Vec2 p, Color color) = 0;
};

}  // namespace engine
