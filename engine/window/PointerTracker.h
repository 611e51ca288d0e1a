// The one finger from SDL's mouse and touch events: positions in drawable pixels with the
// origin bottom-left, y up; the first finger down owns the pointer; the mouse events SDL
// makes up from touches (and the touches it makes up from the mouse) are ignored, so one
// press never counts twice. A press and release inside one frame are fed on two frames.
#pragma once

#include <SDL.h>

#include <deque>

#include "math/Vec.h"

namespace engine {

class PointerTracker {
 public:
  struct State {
    Vec2 position;
    bool down = false;
  };

  // Window size in points (what mouse events use) and drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Takes one event; true when it was a pointer event that was used.
  bool Handle(const SDL_Event& event);
  // Lifts the finger (focus lost): nothing stays held while the game is away.
  void Release();
  // The state for the next frame: at most one press or release per frame, in order.
  State NextFrame();
  bool held() const { return down_; }

 private:
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float nx, float ny) const;
  void Press(Vec2 p);
  void Lift(Vec2 p);

  int windowW_ = 540, windowH_ = 960, pixelW_ = 540, pixelH_ = 960;
  bool down_ = false;        // as the events left it
  bool fingerOwns_ = false;  // a touch, not the mouse, holds the pointer
  SDL_FingerID finger_ = 0;
  Vec2 latest_;
  std::deque<State> changes_;  // presses and releases not fed yet
  State fed_;
};

}  // namespace engine
