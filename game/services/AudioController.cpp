/*
 * Plays sounds and music through the audio sources found on and below this object. OnCreate
 * collects the sources and loads the tracks; after that OnTick compares the stored sound setting
 * with soundStatus and the wanted track with playing_, and pauses, resumes or changes the music
 * when they differ. Callers therefore need not report a changed setting or screen.
 */
#include "services/AudioController.h"

#include "audio/AudioClip.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "online/MediationManager.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace Vantor {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(AudioController::Instance);

void AudioController::Describe(engine::TypeBuilder<AudioController>& t) {
  t.Method("UpdateSoundStatus", &AudioController::UpdateSoundStatus)
      .Method("UpdateVibrateStatus", &AudioController::UpdateVibrateStatus)
      .Method("PlaySound", &AudioController::PlaySound)
      .Method("PlayMusic", &AudioController::PlayMusic)
      .Method("PauseAll", &AudioController::PauseAll)
      .Method("ResumeAll", &AudioController::ResumeAll)
      .Field("musicHome", &AudioController::musicHome)
      .Field("musicCampaign", &AudioController::musicCampaign)
      .Field("musicBoss", &AudioController::musicBoss)
      .Field("musicDuel", &AudioController::musicDuel)
      .Field("musicStealth", &AudioController::musicStealth)
      .Field("musicXmas", &AudioController::musicXmas)
      .Field("duckVolume", &AudioController::duckVolume);
}

void AudioController::OnCreate() {
  // The first controller stays the instance; a later one destroys its own object and leaves its
  // members unset.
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
  if (engine::AudioSource* m = music.Get()) {
    // Read once, before OnTick first writes the volume, so that ducking starts from the scene's
    // value and not from one already lowered.
    musicVolume_ = m->volume;
    m->loop = true;
  }
  UpdateSoundStatus();
  UpdateVibrateStatus();
  // Room for 64 characters up front, so assigning a path up to that length does not allocate.
  playing_.reserve(64);
  // Each entry points at this component's own path string, which lives as long as the list does.
  // Empty paths get no entry.
  tracks_.clear();
  for (const std::string* path :
       {&musicHome, &musicCampaign, &musicBoss, &musicDuel, &musicStealth, &musicXmas})
    if (!path->empty()) tracks_.push_back({path, engine::Resources::Load<engine::AudioClip>(*path)});
}

void AudioController::UpdateSoundStatus() {
  soundStatus = Data::GetSoundStatus() == 1;
  // Muting leaves a source running; stopping the music in place is PauseAll's work.
  for (auto& h : audios)
    if (engine::AudioSource* s = h.Get()) s->mute = !soundStatus;
}

void AudioController::UpdateVibrateStatus() { vibrateStatus = Data::GetVibrateStatus() == 1; }

void AudioController::PlaySound(const std::string& soundName) {
  if (!soundStatus || audios.empty()) return;
  auto clip = engine::Resources::Load<engine::AudioClip>(soundName);
  if (!clip) return;
  // index is a public member, so it is brought back into range before use.
  if (index < 0 || index >= static_cast<int>(audios.size())) index = 0;
  engine::AudioSource* source = audios[index].Get();
  // The turn moves on even when the source is gone, so a dead handle costs one sound and does not
  // block the rotation. With three sources the order is 0, 1, 2, 0.
  index = (index + 1) % static_cast<int>(audios.size());
  if (!source) return;
  source->clip = std::move(clip);
  source->Play();
  engine::Trace::Emit("sound", {{"name", soundName}});
}

void AudioController::PlayMusic(const std::string& musicName) {
  engine::AudioSource* source = music.Get();
  std::shared_ptr<const engine::AudioClip> clip;
  // Looks among the tracks loaded in OnCreate first; another path is loaded on demand below.
  for (const Track& t : tracks_)
    if (*t.path == musicName) clip = t.clip;
  if (!clip) clip = engine::Resources::Load<engine::AudioClip>(musicName);
  if (!source || !clip) return;
  source->clip = std::move(clip);
  source->Play();
  // Set only once the track has started. After a failed load the old name stays, so OnTick asks
  // again on its next run.
  playing_ = musicName;
  if (engine::Trace::Enabled())
    engine::Trace::Emit("music", {{"name", musicName}, {"what", "play"}});
}

void AudioController::PauseAll() {
  // OnTick takes a false soundStatus with the setting on as a sign to resume, so a pause made
  // while the setting is on lasts until the next tick.
  soundStatus = false;
  for (auto& h : audios)
    if (engine::AudioSource* s = h.Get()) s->Pause();
  if (engine::AudioSource* m = music.Get()) {
    m->Pause();
    if (!playing_.empty()) engine::Trace::Emit("music", {{"name", playing_}, {"what", "pause"}});
  }
}

void AudioController::ResumeAll() {
  soundStatus = Data::GetSoundStatus() == 1;
  // Music that is not paused is left alone. Paused sound effects stay paused.
  if (engine::AudioSource* m = music.Get(); m && m->isPaused()) {
    m->UnPause();
    engine::Trace::Emit("music", {{"name", playing_}, {"what", "resume"}});
  }
}

const std::string& AudioController::TrackForNow() const {
  using UI::GAME_MODE;
  using UI::SCREEN_CODE;
  // Only managers already found: asking for one that is missing would make it (the boot scene
  // has none). The boot bar, the home screen and the shop share the home track.
  const UI::UIManager* ui = UI::UIManager::Exists() ? UI::UIManager::Instance() : nullptr;
  if (!ui) return musicHome;
  // The screen is checked before the mode, because GameMode can still hold a room's mode on these
  // screens.
  if (ui->CurrentScreen() == SCREEN_CODE::HOME || ui->CurrentScreen() == SCREEN_CODE::SHOP)
    return musicHome;
  switch (UI::UIManager::GameMode) {
    case GAME_MODE::PVP:
      return musicDuel;
    case GAME_MODE::SPECIAL:
      return musicXmas;
    case GAME_MODE::STEALTH:
      return musicStealth;
    // Only a normal room goes on to the boss check below.
    case GAME_MODE::NORMAL:
      break;
  }
  const View::MapView* map = View::MapView::Exists() ? View::MapView::Instance() : nullptr;
  // Without a map, or with an empty boss list, the campaign track is used.
  return map && !map->listBoss.empty() ? musicBoss : musicCampaign;
}

void AudioController::OnTick() {
  engine::AudioSource* m = music.Get();
  if (!m || Instance.Get() != this) return;
  const bool on = Data::GetSoundStatus() == 1;
  if (!on) {
    // The settings popup only stores the value; the music follows it here.
    if (soundStatus) {
      // Pausing keeps the place in the track for a later resume; UpdateSoundStatus then mutes the
      // sources, which PauseAll does not do.
      PauseAll();
      UpdateSoundStatus();
    }
    return;
  }
  const std::string& track = TrackForNow();
  if (!soundStatus) {
    UpdateSoundStatus();
    // A place changed while the sound was off starts its own track instead.
    if (track.empty() || track == playing_) ResumeAll();
  }
  if (!track.empty() && track != playing_) PlayMusic(track);
  // Worked out afresh from musicVolume_ each tick, so the reduction does not build up: 0.5 with a
  // duckVolume of 0.2 stays at 0.1 during a video and returns to 0.5 after it.
  m->volume = musicVolume_ * (CorvelSDK::MediationManager::IsShowingAds() ? duckVolume : 1.0f);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::AudioController)
