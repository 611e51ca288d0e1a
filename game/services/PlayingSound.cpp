/*
 * Runs one reusable voice, using its object's active flag as the busy mark. Init sets up the audio
 * source and switches the object on; StopPlaying, or OnTick after the clip ends, switches it off
 * so that SoundManager can pick it again.
 */
#include "services/PlayingSound.h"

#include "core/Log.h"

namespace CoreSound {

void PlayingSound::Describe(engine::TypeBuilder<PlayingSound>& t) {
  t.Field("audioSource", &PlayingSound::audioSource)
      .Method("StopPlaying", &PlayingSound::StopPlaying);
}

void PlayingSound::Init(const std::string& soundId, std::shared_ptr<const engine::AudioClip> clip,
                        bool isLoop, float clipVolume, float delayTime) {
  engine::AudioSource* source = audioSource.Get();
  if (!source) {
    // Returns before anything is changed, so a voice without a source is not marked busy.
    engine::Log::Error("PlayingSound on '" + gameObject().name + "': no audio source set");
    return;
  }
  gameObject().name = soundId;
  source->clip = std::move(clip);
  source->loop = isLoop;
  source->volume = clipVolume;
  gameObject().SetActive(true);
  if (delayTime > 0)
    source->PlayDelayed(delayTime);
  else
    source->Play();
}

void PlayingSound::StopPlaying() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
  // Runs even without a source, so the voice is freed either way.
  gameObject().SetActive(false);
}

void PlayingSound::OnTick() {
  engine::AudioSource* source = audioSource.Get();
  if (source && source->clip && !source->isPlaying()) gameObject().SetActive(false);
}

}  // namespace CoreSound

ENGINE_COMPONENT(CoreSound::PlayingSound)
