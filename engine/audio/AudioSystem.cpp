/*
 * Runs a clock for each tracked source and, while a device is open, mirrors it on SDL2_mixer
 * channels. OnInput advances the sources, applies volume and pause, then drops the stopped ones.
 * The clock alone decides when a clip ends; the mixer is not asked. channelOwners_ leads from a
 * channel back to its source, and decoded chunks are cached for reuse while the device is open.
 */
#include "audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "core/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
// SDL2_mixer has one device per process.
bool g_deviceTaken = false;
}  // namespace

AudioSystem::~AudioSystem() { CloseDevice(); }

AudioSystem& AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return world.AddSystem(std::make_unique<AudioSystem>(world));
}

bool AudioSystem::OpenDevice() {
  if (deviceOpen_) return true;
  if (g_deviceTaken) {
    Log::Warning("Audio: another world holds the sound device; this one plays silently");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return false;
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_OPUS;
  // A missing decoder does not stop the opening, since WAV clips can play without it.
  if ((Mix_Init(wanted) & MIX_INIT_OGG) == 0)
    Log::Warning(std::string("Audio: no Ogg decoder (") + Mix_GetError() +
                 "); Ogg clips are silent");
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: the sound device did not open (") + Mix_GetError() +
                 "); playing silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  deviceOpen_ = true;
  g_deviceTaken = true;
  // Sources already running become audible from the start of their clip.
  for (auto& h : sources_)
    if (AudioSource* s = h.Get(); s && s->state_ == AudioSource::State::Playing) StartChannel(*s);
  return true;
}

void AudioSystem::CloseDevice() {
  if (!deviceOpen_) return;
  // The -1 halts every channel. Playback has to end before the chunks it reads are freed, and they
  // are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) s->channel_ = -1;
  channelOwners_.clear();
  FreeChunks();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
  g_deviceTaken = false;
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) ApplyChannel(*s);
}

void AudioSystem::OnInput() {
  const double dt = world_.unscaledDeltaTime();
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) {
      // The frame's dt covers time before a source started in this frame, so counting it would end
      // the clip too early.
      if (!paused_ && s->startFrame_ != world_.frameCount()) Advance(*s, dt);
      ApplyChannel(*s);
    }
  // Erased after the loop, because Advance may stop a source while the list is being walked.
  std::erase_if(sources_, [](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    return !s || s->state_ == AudioSource::State::Stopped;
  });
}

void AudioSystem::Track(AudioSource& source) {
  for (auto& h : sources_)
    if (h.Get() == &source) return;
  sources_.emplace_back(source);
}

void AudioSystem::Advance(AudioSource& s, double dt) {
  if (s.state_ == AudioSource::State::Delayed) {
    if (dt < s.delay_) {
      s.delay_ -= dt;
      return;
    }
    // The rest of the frame counts towards the clip: with 0.010 s of delay left and a dt of 0.016
    // s, the clip's time becomes 0.006 s.
    dt -= s.delay_;
    s.delay_ = 0;
    s.state_ = AudioSource::State::Playing;
    StartChannel(s);
  }
  if (s.state_ != AudioSource::State::Playing) return;
  s.time_ += dt;
  const double length = s.playing_->length();
  if (s.time_ < length) return;
  if (s.looping_) {
    // Keeps the overshoot so that loops do not drift: 2.01 s into a 2 s clip becomes 0.01 s. A
    // clip without length stays at 0, as there is nothing to divide by.
    s.time_ = length > 0 ? std::fmod(s.time_, length) : 0;
    return;
  }
  s.Stop();
}

void AudioSystem::StartChannel(AudioSource& s) {
  if (!deviceOpen_) return;
  Mix_Chunk* chunk = ChunkFor(s.playing_);
  if (!chunk) return;
  // The mixer takes -1 as repeat forever and 0 as play once.
  const int loops = s.looping_ ? -1 : 0;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    // Passing -1 asks for the number of channels without changing it. When all are busy the pool
    // doubles, from 16 up to 256, and the clip is tried once more.
    int count = Mix_AllocateChannels(-1);
    if (count < kMaxChannels) {
      Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
      channel = Mix_PlayChannel(-1, chunk, loops);
    }
  }
  if (channel < 0) return;  // every channel busy: the clock runs on, unheard
  if (channelOwners_.size() <= static_cast<size_t>(channel)) channelOwners_.resize(channel + 1);
  // The mixer may have finished a clip a little before our clock did and reused its channel.
  if (AudioSource* previous = channelOwners_[channel].Get()) previous->channel_ = -1;
  channelOwners_[channel] = &s;
  s.channel_ = channel;
  ApplyChannel(s);
}

// Runs for each tracked source every frame, which is how direct changes to volume and mute reach
// the mixer.
void AudioSystem::ApplyChannel(AudioSource& s) {
  if (!deviceOpen_ || s.channel_ < 0) return;
  // A volume that is NaN or infinite counts as 0. A volume of 0.5 becomes 64 of the mixer's 128.
  const float v = s.mute ? 0 : std::clamp(std::isfinite(s.volume) ? s.volume : 0, 0.0f, 1.0f);
  Mix_Volume(s.channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  if (paused_ || s.state_ == AudioSource::State::Paused)
    Mix_Pause(s.channel_);
  else
    Mix_Resume(s.channel_);
}

void AudioSystem::Release(AudioSource& s) {
  // Only a channel that this source still owns is halted, so that a stale number cannot cut off
  // another source.
  if (s.channel_ >= 0 && deviceOpen_ && static_cast<size_t>(s.channel_) < channelOwners_.size() &&
      channelOwners_[s.channel_].Get() == &s) {
    Mix_HaltChannel(s.channel_);
    channelOwners_[s.channel_] = nullptr;
  }
  s.channel_ = -1;
}

Mix_Chunk* AudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  CachedChunk& entry = chunks_[clip.get()];
  // A new entry holds an empty weak pointer, which does not match a live clip. A failed decode is
  // cached as null too, so its error is logged once instead of at each play.
  if (entry.clip.lock() == clip) return entry.chunk;
  // A different clip that once lived at the same address.
  if (entry.chunk) Mix_FreeChunk(entry.chunk);
  entry.clip = clip;
  const auto& bytes = clip->bytes();
  entry.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!entry.chunk)
    Log::Error("Audio: '" + clip->path() + "' cannot be decoded for the device (" + Mix_GetError() +
               "); it stays silent");
  return entry.chunk;
}

void AudioSystem::FreeChunks() {
  for (auto& [key, entry] : chunks_)
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
  chunks_.clear();
}

}  // namespace engine
