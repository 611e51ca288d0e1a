// A component that plays one clip at a time. Playback runs on real (unscaled) time, so slow
// motion and a time scale of 0 do not stretch sounds; the AudioSystem advances it each frame.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/AudioClip.h"
#include "scene/Registry.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;        // read when the clip starts
  float volume = 1;         // 0..1
  bool mute = false;        // keeps playing, unheard
  bool playOnAwake = true;  // plays each time the source becomes active

  static void Describe(TypeBuilder<AudioSource>& t);

  // Starts the clip from the beginning (restarting it if it was playing). Without a clip, or
  // on an inactive source, nothing plays and a warning is logged.
  void Play();
  // As Play, but the clip starts after `seconds` of real time; it counts as playing from now.
  void PlayDelayed(float seconds);
  void Stop();
  // Holds the position (and any remaining delay) until UnPause.
  void Pause();
  void UnPause();

  // True from Play until the clip ends or is stopped, including a delay before it starts;
  // false while paused. A looping clip never ends by itself.
  bool isPlaying() const { return state_ == State::Delayed || state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip (0 while stopped or still delayed).
  float time() const { return static_cast<float>(time_); }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Delayed, Playing, Paused };

  void Start(double delay);

  State state_ = State::Stopped;
  State pausedFrom_ = State::Stopped;
  double delay_ = 0;
  double time_ = 0;
  bool looping_ = false;
  uint64_t startFrame_ = 0;                   // not advanced in the frame it started
  std::shared_ptr<const AudioClip> playing_;  // the clip being played, kept alive meanwhile
  int channel_ = -1;                          // mixer channel while audible on a device
};

}  // namespace engine
