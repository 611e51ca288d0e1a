#include "services/AudioController.h"

#include "audio/AudioClip.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace Vantor {

void AudioController::Describe(engine::TypeBuilder<AudioController>& t) {
  t.Method("UpdateSoundStatus", &AudioController::UpdateSoundStatus)
      .Method("UpdateVibrateStatus", &AudioController::UpdateVibrateStatus)
      .Method("PlaySound", &AudioController::PlaySound)
      .Method("PlayMusic", &AudioController::PlayMusic)
      .Method("PauseAll", &AudioController::PauseAll)
      .Method("ResumeAll", &AudioController::ResumeAll);
}

void AudioController::OnCreate() {
  if (Instance) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(gameObject());
  audios.clear();
  for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
    audios.emplace_back(s);
  music = gameObject().GetComponent<engine::AudioSource>();
  UpdateSoundStatus();
  UpdateVibrateStatus();
}

void AudioController::UpdateSoundStatus() {
  soundStatus = Data::GetSoundStatus() == 1;
  for (auto& h : audios)
    if (engine::AudioSource* s = h.Get()) s->mute = !soundStatus;
}

void AudioController::UpdateVibrateStatus() { vibrateStatus = Data::GetVibrateStatus() == 1; }

void AudioController::PlaySound(const std::string& soundName) {
  if (!soundStatus || audios.empty()) return;
  auto clip = engine::Resources::Load<engine::AudioClip>(soundName);
  if (!clip) return;
  if (index < 0 || index >= static_cast<int>(audios.size())) index = 0;
  engine::AudioSource* source = audios[index].Get();
  index = (index + 1) % static_cast<int>(audios.size());
  if (!source) return;
  source->clip = std::move(clip);
  source->Play();
  engine::Trace::Emit("sound", {{"name", soundName}});
}

void AudioController::PlayMusic(const std::string& musicName) {
  engine::AudioSource* source = music.Get();
  auto clip = engine::Resources::Load<engine::AudioClip>(musicName);
  if (!source || !clip) return;
  source->clip = std::move(clip);
  source->Play();
}

void AudioController::PauseAll() {
  soundStatus = false;
  for (auto& h : audios)
    if (engine::AudioSource* s = h.Get()) s->Pause();
  if (engine::AudioSource* m = music.Get()) m->Pause();
}

void AudioController::ResumeAll() {
  soundStatus = Data::GetSoundStatus() == 1;
  if (engine::AudioSource* m = music.Get()) m->UnPause();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::AudioController)
