// A holder of audio sources that survives scene loads, with its own round-robin sound and
// music operations. No game logic calls them; a scene may hold one for its own bindings.
#pragma once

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

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
