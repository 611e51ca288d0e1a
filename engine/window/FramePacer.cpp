/*
 * Times each frame from the end of the previous Tick: sleeps coarsely, spins up to the target,
 * then measures.
 */
#include "window/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

double FramePacer::RemainingWait(double frameSeconds) const {
  if (targetFps_ <= 0) return 0;
  return std::max(0.0, 1.0 / targetFps_ - frameSeconds);
}

double FramePacer::Tick() {
  const double freq = double(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  // Zero means there is no earlier frame to measure from.
  if (last_ == 0) {
    last_ = now;
    return targetFps_ > 0 ? 1.0 / targetFps_ : 1.0 / 60;
  }
  // At 60 fps with 10 ms used, about 6.67 ms remain: SDL_Delay gets 5 and the spin covers the
  // rest.
  double wait = RemainingWait(double(now - last_) / freq);
  // SDL_Delay sleeps whole milliseconds and may oversleep; the last part is spun.
  if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000));
  while (targetFps_ > 0 && double(SDL_GetPerformanceCounter() - last_) / freq < 1.0 / targetFps_) {
  }
  now = SDL_GetPerformanceCounter();
  double dt = double(now - last_) / freq;
  last_ = now;
  return std::min(dt, kMaxFrameSeconds);
}

}  // namespace engine
