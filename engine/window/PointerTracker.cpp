/*
 * Folds mouse and finger events into one pointer and hands it out one change per frame. Handle
 * keeps the live state in down_ and latest_, while Press and Lift queue each change. NextFrame
 * drains that queue, so held() can be ahead of what it last returned.
 */
#include "window/PointerTracker.h"

namespace engine {

void PointerTracker::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowW_ = windowWidth > 0 ? windowWidth : 1;
  windowH_ = windowHeight > 0 ? windowHeight : 1;
  pixelW_ = pixelWidth > 0 ? pixelWidth : windowW_;
  pixelH_ = pixelHeight > 0 ? pixelHeight : windowH_;
}

// Scales points to pixels and flips y: with a 540×960 window and 1080×1920 pixels, (100, 60)
// becomes (200, 1800).
Vec2 PointerTracker::FromWindow(float x, float y) const {
  float sx = float(pixelW_) / windowW_, sy = float(pixelH_) / windowH_;
  return {x * sx, pixelH_ - y * sy};
}

Vec2 PointerTracker::FromTouch(float nx, float ny) const {
  return {nx * pixelW_, (1 - ny) * pixelH_};
}

void PointerTracker::Press(Vec2 p) {
  latest_ = p;
  // A press while already held only moves the pointer, so queued presses and releases always
  // alternate.
  if (down_) return;
  down_ = true;
  changes_.push_back({p, true});
}

void PointerTracker::Lift(Vec2 p) {
  latest_ = p;
  if (!down_) return;
  down_ = false;
  fingerOwns_ = false;
  changes_.push_back({p, false});
}

void PointerTracker::Release() { Lift(latest_); }

bool PointerTracker::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (fingerOwns_) return false;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Press(FromWindow(float(e.button.x), float(e.button.y)));
      else
        Lift(FromWindow(float(e.button.x), float(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerOwns_) return false;
      latest_ = FromWindow(float(e.motion.x), float(e.motion.y));
      return true;
    case SDL_FINGERDOWN:
      // Refused while the mouse or another finger holds the pointer; a finger that was refused
      // stays ignored until it touches down again.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || down_) return false;
      fingerOwns_ = true;
      finger_ = e.tfinger.fingerId;
      Press(FromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerOwns_ || e.tfinger.fingerId != finger_)
        return false;
      if (e.type == SDL_FINGERUP)
        Lift(FromTouch(e.tfinger.x, e.tfinger.y));
      else
        latest_ = FromTouch(e.tfinger.x, e.tfinger.y);
      return true;
    default:
      return false;
  }
}

PointerTracker::State PointerTracker::NextFrame() {
  if (!changes_.empty()) {
    fed_ = changes_.front();
    changes_.pop_front();
  } else {
    // Only the position follows; fed_.down keeps the last fed change, so a held pointer stays
    // held.
    fed_.position = latest_;
  }
  return fed_;
}

}  // namespace engine
