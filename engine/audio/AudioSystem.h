// Keeps the world's audio sources playing. Without a device (headless, or when none opens) it
// is a silent device: playback still advances by real frame time, so a clip is "playing" for
// exactly as long as it lasts. With a device, SDL2_mixer makes the same playback audible.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "scene/World.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  ~AudioSystem() override;

  // The world's audio system, installed (silent) on first use.
  static AudioSystem& Of(World& world);

  // Opens the sound device through SDL2_mixer (the window build calls this; headless runs
  // never do). False, logged, and still silent when no device opens. One world at a time.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return deviceOpen_; }

  // Holds every source where it is, clock and sound alike (the app in the background).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  void OnInput() override;

 private:
  friend class AudioSource;
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  void Track(AudioSource& source);
  // Silences the source's mixer channel, if it owns one.
  void Release(AudioSource& source);
  void Advance(AudioSource& source, double dt);
  void StartChannel(AudioSource& source);
  void ApplyChannel(AudioSource& source);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void FreeChunks();

  World& world_;
  std::vector<Handle<AudioSource>> sources_;  // every source not stopped
  bool deviceOpen_ = false;
  bool paused_ = false;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::vector<Handle<AudioSource>> channelOwners_;  // by mixer channel
};

}  // namespace engine
