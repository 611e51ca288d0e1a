// The sound player: plays named clips from "Sounds/" on a fixed set of reusable voices, gated
// by the player's sound setting. A sound with no free voice is dropped, never queued.
#pragma once

#include <string>

#include "audio/AudioSource.h"
#include "foundation/Singleton.h"
#include "scene/Registry.h"

namespace CoreSound {

class PlayingSound;

class SoundManager : public Vantor::Singleton<SoundManager> {
 public:
  engine::Handle<engine::Transform> poolTrans;  // parent of the voices

  static void Describe(engine::TypeBuilder<SoundManager>& t);

  // Plays "Sounds/<soundName>" on the first free voice and returns the clip's length in
  // seconds; 0 when sound is off, every voice is busy or there is no such clip.
  float Play(const std::string& soundName, bool isLoop = false, float clipVolume = 1.0f,
             float delayTime = -1.0f);
  void PlaySoundByName(const std::string& soundName);
  // Stops every busy voice named `soundId` (exact, case-sensitive).
  void StopSound(const std::string& soundId);
  // Stops every busy voice not named `exceptionId`; "" stops them all.
  void StopAllSound(const std::string& exceptionId);
  bool CheckPlayingSound(const std::string& soundId) const;
  // The source of the first busy voice named `soundId`, or null.
  engine::AudioSource* GetAudioSourceById(const std::string& soundId) const;

 private:
  PlayingSound* FreeVoice() const;
  template <class F>
  void ForEachBusyVoice(F&& f) const;

  // "Sounds/<name>", kept (with room made once) so a play builds no string.
  std::string path_ = [] {
    std::string s;
    s.reserve(64);
    return s;
  }();
  mutable bool warnedNoVoices_ = false;
};

}  // namespace CoreSound
