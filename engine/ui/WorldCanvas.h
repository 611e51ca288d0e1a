// Where a world-space canvas lands on one camera's picture. The canvas is a flat picture at
// its transform's position, always square to the camera and upright on its picture: its own
// and its parents' rotations and mirroring never turn or flip it, only the size of the world
// scale counts. Its rectangle and pivot come from the RectTransform on the canvas object.
#pragma once

#include "math/Vec.h"
#include "render/CameraView.h"
#include "ui/UiRect.h"

namespace engine {

class Camera;
class Canvas;

class WorldCanvas {
 public:
  // Without a RectTransform on the canvas object: 100×100 units about its centre.
  static constexpr float kDefaultSize = 100;

  // The canvas's size in its own units, and its pivot (0..1 of that size).
  static Vec2 SizeOf(const Canvas& canvas);
  static Vec2 PivotOf(const Canvas& canvas);

  struct Placement {
    UiRect rect;  // camera pixels, origin bottom-left
    Vec2 ppu;     // pixels per canvas unit
    float depth = 0;  // ahead of the camera, world units
  };
  // False when `camera` does not draw it: not one of its layers, behind the near plane or past
  // the far one, or wholly off its picture.
  static bool Place(const Canvas& canvas, const Camera& camera, const CameraView& view,
                    Placement& out);
};

}  // namespace engine
