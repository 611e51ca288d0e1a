// Draws an arrow at the screen edge towards every enabled OffScreenMarker that the main camera
// does not see. Switching the indicator off hides all arrows.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "scene/Registry.h"

namespace engine {

class OffScreenIndicator : public Component {
 public:
  float size = 28;    // arrow length in pixels
  float margin = 24;  // distance of the arrow tip from the screen edge

  // An arrow to draw: tip in pixels (origin bottom-left) and the unit direction it points.
  struct Arrow {
    Vec2 tip;
    Vec2 direction;
    const class OffScreenMarker* marker;
  };
  // The arrows for the current frame on a screen of this size.
  std::vector<Arrow> Arrows(int width, int height) const;

  static void Describe(TypeBuilder<OffScreenIndicator>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  int overlay_ = 0;
};

}  // namespace engine
