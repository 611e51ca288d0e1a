/*
 * Holds the playback state of one source and moves it between stopped, delayed, playing and
 * paused. Play and PlayDelayed go through Start, which registers the source with the AudioSystem.
 * From then on the system advances its clock and calls Stop when a clip that does not loop ends.
 */
#include "audio/AudioSource.h"

#include <cmath>

#include "audio/AudioSystem.h"
#include "core/Log.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Play() { Start(0); }

void AudioSource::PlayDelayed(float seconds) {
  // A delay that is NaN, infinite, zero or negative starts the clip at once.
  Start(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
}

void AudioSource::Start(double delay) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject().name + "': cannot play while inactive");
    return;
  }
  // Gives back the old channel before a new one is taken. It also means that Play without a clip
  // ends whatever was playing.
  Stop();
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().name + "': no clip to play");
    return;
  }
  AudioSystem& system = AudioSystem::Of(world());
  // Playback works on these copies, so changing clip or loop later does not disturb it.
  playing_ = clip;
  looping_ = loop;
  time_ = 0;
  delay_ = delay;
  state_ = delay > 0 ? State::Delayed : State::Playing;
  startFrame_ = world().frameCount();
  system.Track(*this);
  if (state_ == State::Playing) system.StartChannel(*this);
}

void AudioSource::Stop() {
  // The system's list keeps the source until OnInput sweeps it, so Stop can be called from inside
  // that loop.
  if (state_ == State::Stopped) return;
  if (auto* system = world().GetSystem<AudioSystem>()) system->Release(*this);
  state_ = State::Stopped;
  time_ = 0;
  delay_ = 0;
  playing_.reset();
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Remembers whether a delay was still running, so UnPause returns to it.
  pausedFrom_ = state_;
  state_ = State::Paused;
  if (auto* system = world().GetSystem<AudioSystem>()) system->ApplyChannel(*this);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = pausedFrom_;
  if (auto* system = world().GetSystem<AudioSystem>()) system->ApplyChannel(*this);
}

void AudioSource::OnActivate() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

}  // namespace engine

ENGINE_COMPONENT(engine::AudioSource)
