// A camera-facing strip through a list of points (the rope), in world or local space, with
// width and colour blended from start to end. Unlit; the material colour tints it.
#pragma once

#include <vector>

#include "render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  ~LineRenderer() override;

  std::vector<Vec3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White(), endColor = Color::White();
  bool useWorldSpace = true;  // off: positions are in this object's space
  bool loop = false;          // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  // The points as drawn, in world space.
  std::vector<Vec3> WorldPositions() const;
  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
  static void Describe(TypeBuilder<LineRenderer>& t);

 private:
  void WorldPositionsInto(std::vector<Vec3>& out) const;
  // Kept between frames: drawing allocates nothing once warm.
  mutable std::vector<Vec3> points_;
  mutable std::vector<float> widths_;
  mutable std::vector<Color> colors_;
};

}  // namespace engine
