// The one finger: pointer position in screen pixels (origin bottom-left, y up) and its
// button state for this frame. The window or the sim script feeds it; UI and game read it.
#pragma once

#include "math/Vec.h"

namespace engine {

class Input {
 public:
  // Fed once per frame, before the frame runs.
  static void Feed(Vec2 position, bool down);
  static void Reset();

  static Vec2 pointerPosition();
  static bool pointerHeld();          // down now
  static bool pointerPressedThisFrame();   // went down since the last frame
  static bool pointerReleasedThisFrame();  // went up since the last frame

  // Screen size in pixels (the window's, or --screen headless).
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
};

}  // namespace engine
