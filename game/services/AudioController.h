// A holder of audio sources that survives scene loads, with its own round-robin sound and
// music operations. It also keeps the music going: the track for what is on screen (the home
// screen, or the room's mode and kind), paused while the sound setting is off, and quieter
// while a rewarded video plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "scene/Registry.h"

namespace Vantor {

class AudioController : public engine::Component {
 public:
  std::vector<engine::Handle<engine::AudioSource>> audios;  // every source here and below
  engine::Handle<engine::AudioSource> music;                // the source on this object
  static inline engine::Handle<AudioController> Instance;
  bool soundStatus = false;
  bool vibrateStatus = false;
  int index = 0;  // next source for PlaySound
  // Scene data: the track (a resource path) for each place, and the share of the music's
  // volume left while a video plays.
  std::string musicHome;
  std::string musicCampaign;
  std::string musicBoss;
  std::string musicDuel;
  std::string musicStealth;
  std::string musicXmas;
  float duckVolume = 0.2f;

  static void Describe(engine::TypeBuilder<AudioController>& t);

  // Reads the stored sound setting and mutes every source while it is off.
  void UpdateSoundStatus();
  void UpdateVibrateStatus();
  // With sound on, plays the clip at resource path `soundName` (as given, no folder added) on
  // the next source in turn.
  void PlaySound(const std::string& soundName);
  // Plays the clip at `musicName` on `music`, whatever the sound setting.
  void PlayMusic(const std::string& musicName);
  void PauseAll();
  // Reloads the sound setting and resumes the music only.
  void ResumeAll();

  // The track for what is on screen now; empty when the scene gives none.
  const std::string& TrackForNow() const;

 protected:
  void OnCreate() override;
  void OnTick() override;

 private:
  std::string playing_;    // the track last started on `music`
  float musicVolume_ = 1;  // the music source's own volume, from the scene
  // The scene's tracks, loaded once: changing track as the screen changes allocates nothing.
  struct Track {
    const std::string* path;
    std::shared_ptr<const engine::AudioClip> clip;
  };
  std::vector<Track> tracks_;
};

}  // namespace Vantor
