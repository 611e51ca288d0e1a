// Debug shapes drawn over the 3D pass through the main camera while switched on: lines pushed
// during a frame (shown once, at its render), and providers asked for theirs every frame
// (the physics colliders). Pushing while off costs nothing.
#pragma once

#include <functional>
#include <vector>

#include "math/Color.h"
#include "math/Vec.h"

namespace engine {

class DebugDraw {
 public:
  struct Line {
    Vec3 a, b;
    Color color;
  };

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

  void AddLine(Vec3 a, Vec3 b, Color color);
  // Shapes in the plane z = center.z.
  void AddCircle(Vec3 center, float radius, Color color, int segments = 24);
  void AddBox(Vec3 center, Vec2 size, float angleDeg, Color color);
  void AddPolygon(const std::vector<Vec3>& points, Color color, bool closed = true);
  void AddCapsule(Vec3 a, Vec3 b, float radius, Color color);

  // Called each drawn frame while on, to push that frame's shapes.
  int AddProvider(std::function<void(DebugDraw&)> provider);
  void RemoveProvider(int id);

  // Runs the providers (when on) and hands over this frame's lines, leaving the list empty.
  std::vector<Line> TakeFrame();
  const std::vector<Line>& pending() const { return lines_; }

 private:
  bool enabled_ = false;
  std::vector<Line> lines_;
  std::vector<std::pair<int, std::function<void(DebugDraw&)>>> providers_;
  int nextId_ = 1;
};

}  // namespace engine
