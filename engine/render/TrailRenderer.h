// A fading strip behind a moving object: points are dropped where it has been and live for
// `time` seconds of scaled time. The newest end takes the start width and colour.
#pragma once

#include <vector>

#include "render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  ~TrailRenderer() override;

  float time = 1;  // seconds a point lives
  float startWidth = 0.1f, endWidth = 0;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // Forgets every point (after a teleport, say).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
  static void Describe(TypeBuilder<TrailRenderer>& t);

 protected:
  void OnActivate() override;
  void OnLateTick() override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  std::vector<Point> points_;
  // Kept between frames: drawing allocates nothing once warm.
  mutable std::vector<Vec3> drawPoints_;
  mutable std::vector<float> drawWidths_;
  mutable std::vector<Color> drawColors_;
};

}  // namespace engine
