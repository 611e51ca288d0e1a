// One voice of the sound player: a switched-on voice is busy, and its object's name is the
// name of the sound it plays.
#pragma once

#include <memory>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "scene/Registry.h"

namespace CoreSound {

class PlayingSound : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::TypeBuilder<PlayingSound>& t);

  // Names the voice, switches it on and starts the clip, after `delayTime` real seconds when
  // that is positive, at once otherwise.
  void Init(const std::string& soundId, std::shared_ptr<const engine::AudioClip> clip, bool isLoop,
            float clipVolume, float delayTime);
  // Stops the clip and frees the voice.
  void StopPlaying();

 protected:
  // Frees the voice once its clip has ended; a looping clip never ends by itself.
  void OnTick() override;
};

}  // namespace CoreSound
