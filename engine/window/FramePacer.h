// Frame pacing for the window loop: waits out the rest of a frame at the target rate (on top
// of vsync, which may already pace it) and measures the real time between frames.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(int targetFrameRate = 60) { SetTargetFrameRate(targetFrameRate); }
  // 0 or less: no cap.
  void SetTargetFrameRate(int fps) { targetFps_ = fps; }
  int targetFrameRate() const { return targetFps_; }

  // Seconds still to wait when the frame took `frameSeconds`.
  double RemainingWait(double frameSeconds) const;
  // Longest real frame handed to the game: a stall (a dragged window) is not replayed.
  static constexpr double kMaxFrameSeconds = 0.25;

  // Waits until the next frame is due and returns the real seconds since the previous
  // call (the first call returns one target frame), capped at kMaxFrameSeconds.
  double Tick();

 private:
  int targetFps_ = 60;
  uint64_t last_ = 0;
};

}  // namespace engine
