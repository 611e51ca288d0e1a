/*
 * Plays sounds by name on voices that are children of `poolTrans`. Play takes the first
 * switched-off voice, loads the clip and lets the voice's Init mark it busy. The stop and query
 * methods walk the switched-on voices and compare object names, so a voice's name is the only link
 * between a sound and its id. The same sound may therefore occupy several voices at once.
 */
#include "services/SoundManager.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "scene/Resources.h"
#include "services/PlayingSound.h"

namespace CoreSound {

void SoundManager::Describe(engine::TypeBuilder<SoundManager>& t) {
  t.Field("poolTrans", &SoundManager::poolTrans)
      .Method("PlaySoundByName", &SoundManager::PlaySoundByName)
      .Method("StopSound", &SoundManager::StopSound)
      .Method("StopAllSound", &SoundManager::StopAllSound);
}

PlayingSound* SoundManager::FreeVoice() const {
  engine::Transform* pool = poolTrans.Get();
  if (!pool) {
    // Logged once per manager, since each attempt to play would repeat it; the flag is mutable
    // because this method is const.
    if (!warnedNoVoices_)
      engine::Log::Error("SoundManager on '" + gameObject().name +
                         "': poolTrans is not set; no sound can play");
    warnedNoVoices_ = true;
    return nullptr;
  }
  for (int i = 0; i < pool->childCount(); ++i) {
    engine::GameObject& voice = pool->GetChild(i)->gameObject();
    if (voice.activeSelf()) continue;
    auto* playing = voice.GetComponent<PlayingSound>();
    // A voice without an audio source is passed over, because its Init would refuse to play.
    if (playing && playing->audioSource) return playing;
  }
  return nullptr;
}

// Calls `f` on each switched-on voice in child order. `f` may stop the voice it is given, as that
// only switches the object off and leaves the child list as it is.
template <class F>
void SoundManager::ForEachBusyVoice(F&& f) const {
  engine::Transform* pool = poolTrans.Get();
  if (!pool) return;
  for (int i = 0; i < pool->childCount(); ++i) {
    engine::GameObject& voice = pool->GetChild(i)->gameObject();
    if (!voice.activeSelf()) continue;
    if (auto* playing = voice.GetComponent<PlayingSound>()) f(*playing);
  }
}

float SoundManager::Play(const std::string& soundName, bool isLoop, float clipVolume,
                         float delayTime) {
  // The setting is tested only when a sound starts; sounds already playing are not stopped here.
  if (Vantor::Data::GetSoundStatus() != 1) return 0;
  // Finding a voice does not reserve it. It becomes busy in Init, so leaving early for a missing
  // clip keeps it free.
  PlayingSound* voice = FreeVoice();
  if (!voice) return 0;
  path_.assign("Sounds/").append(soundName);
  auto clip = engine::Resources::Load<engine::AudioClip>(path_);
  if (!clip) return 0;
  // Read now because the clip pointer is moved into the voice below.
  float length = clip->length();
  voice->gameObject().name = soundName;
  voice->Init(soundName, std::move(clip), isLoop, clipVolume, delayTime);
  if (engine::Trace::Enabled()) engine::Trace::Emit("sound", {{"name", soundName}});
  return length;
}

void SoundManager::PlaySoundByName(const std::string& soundName) {
  // No loop, full volume, and a negative delay, which makes the voice start at once.
  Play(soundName, false, 1.0f, -1.0f);
}

void SoundManager::StopSound(const std::string& soundId) {
  ForEachBusyVoice([&](PlayingSound& v) {
    if (v.gameObject().name == soundId) v.StopPlaying();
  });
}

void SoundManager::StopAllSound(const std::string& exceptionId) {
  ForEachBusyVoice([&](PlayingSound& v) {
    if (v.gameObject().name != exceptionId) v.StopPlaying();
  });
}

bool SoundManager::CheckPlayingSound(const std::string& soundId) const {
  bool found = false;
  ForEachBusyVoice([&](PlayingSound& v) { found = found || v.gameObject().name == soundId; });
  return found;
}

engine::AudioSource* SoundManager::GetAudioSourceById(const std::string& soundId) const {
  engine::AudioSource* found = nullptr;
  ForEachBusyVoice([&](PlayingSound& v) {
    // Keeps the first source found; the walk itself cannot stop early.
    if (!found && v.gameObject().name == soundId) found = v.audioSource.Get();
  });
  return found;
}

}  // namespace CoreSound

ENGINE_COMPONENT(CoreSound::SoundManager)
