/*
 * Checks vibration and sound against the player's stored settings, and music against a running
 * video. Each test wipes the preferences and builds its controllers on an inactive object, so
 * their fields are set before they wake. Vibrations are observed through the trace events they
 * write, which the fixture collects as durations. Both controllers are reached through static
 * instances, so tests destroy their objects and run a frame where a later instance has to take
 * over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioSource.h"
#include "core/Trace.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "online/MediationManager.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

using engine::GameObject;
using Vantor::AudioController;
using Vantor::CONFIG;
using Vantor::Data;
using Vantor::VibrationController;

namespace {

class Feedback : public ::testing::Test {
 protected:
  engine::World world;
  std::vector<int> vibrations;

  void SetUp() override {
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::Prefs::DeleteAll();
    // The writer keeps a pointer to this fixture, which is why TearDown replaces it with an empty
    // one before the fixture is gone.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "vibrate") vibrations.push_back(f.at("ms").get<int>());
    });
  }
  void TearDown() override {
    engine::Trace::SetWriter({});
    engine::Prefs::DeleteAll();
  }

  // Created inactive so the duration is in place before the component wakes. The stored setting is
  // read at the switch-on, so a test must write it before calling this.
  VibrationController& MakeVibration(int shortMs) {
    GameObject& o = world.CreateObject("Vibration");
    o.SetActive(false);
    auto* v = o.AddComponent<VibrationController>();
    v->shortVibration = shortMs;
    o.SetActive(true);
    return *v;
  }
};

// Only a stored 1 or a missing key means on; 0 and any other number such as 2 mean off.
TEST_F(Feedback, VibrateShortFollowsTheStoredSettingReadAtCreation) {
  struct Case {
    bool stored;
    int status;
    bool on;
  } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}};
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    if (c.stored) Data::SetVibrateStatus(c.status);
    vibrations.clear();
    VibrationController& v = MakeVibration(25);
    EXPECT_EQ(VibrationController::vibrationController.Get(), &v);
    EXPECT_EQ(VibrationController::VibrateState(), c.on) << c.status;
    VibrationController::VibrateShort();
    VibrationController::VibrateLong();
    // Both calls are made but just one 25 is expected, so the long call adds no vibration event
    // even when vibration is on.
    EXPECT_EQ(vibrations, c.on ? std::vector<int>{25} : std::vector<int>{}) << c.status;
    // The old controller is removed before the next case, so each new one becomes the static
    // instance and reads the store afresh.
    world.Destroy(v.gameObject());
    world.Frame(1.0 / 60);
  }
}

// The live state and the stored setting are separate. Switching the live state lasts only until
// the store is read again, so code that wants a lasting change has to write the setting and then
// call the update.
TEST_F(Feedback, TogglesChangeOnlyTheLiveStateAndUpdateRereadsTheStore) {
  MakeVibration(30);
  VibrationController::TurnOffVibrate();
  VibrationController::VibrateShort();
  EXPECT_TRUE(vibrations.empty());
  VibrationController::OnOffVibrate();
  EXPECT_TRUE(VibrationController::VibrateState());
  VibrationController::OnOffVibrate();
  EXPECT_FALSE(VibrationController::VibrateState());
  EXPECT_FALSE(engine::Prefs::HasKey(CONFIG::KEY_VIBRATE)) << "toggles never write the setting";

  // The settings popup stores the new value, reloads it and vibrates once.
  Data::SetVibrateStatus(1);
  VibrationController::UpdateVibrateStatus();
  VibrationController::VibrateShort();
  EXPECT_EQ(vibrations, std::vector<int>{30});
}

// Callers need no check of their own before these calls. With no instance the state reads as off,
// and turning vibration on leaves no trace.
TEST_F(Feedback, WithoutAnInstanceTheStaticCallsDoNothing) {
  EXPECT_FALSE(VibrationController::vibrationController);
  VibrationController::VibrateShort();
  VibrationController::TurnOnVibrate();
  EXPECT_FALSE(VibrationController::VibrateState());
  EXPECT_TRUE(vibrations.empty());
}

// An audio holder with a music source on itself and two more below it.
class AudioHolder : public Feedback {
 protected:
  AudioController& Make() {
    GameObject& o = world.CreateObject("Audio");
    o.SetActive(false);
    o.AddComponent<engine::AudioSource>()->playOnAwake = false;
    for (const char* n : {"A", "B"})
      world.CreateObject(n, &o.transform()).AddComponent<engine::AudioSource>()->playOnAwake =
          false;
    // Added after the three sources and while the holder is inactive, so all of them are found
    // when the controller wakes.
    auto* a = o.AddComponent<AudioController>();
    o.SetActive(true);
    return *a;
  }
};

// The later controller must give way: it disappears within a frame and the static instance still
// points to the first. With empty preferences both sound and vibration count as on.
TEST_F(AudioHolder, OneSurvivesLoadsAndALaterOneRemovesItself) {
  AudioController& first = Make();
  EXPECT_EQ(AudioController::Instance.Get(), &first);
  EXPECT_EQ(first.audios.size(), 3u);
  EXPECT_EQ(first.music.Get(), first.GetComponent<engine::AudioSource>());
  EXPECT_TRUE(first.soundStatus);
  EXPECT_TRUE(first.vibrateStatus);

  engine::Handle<AudioController> second = &Make();
  world.Frame(1.0 / 60);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioController::Instance.Get(), &first);
  world.Destroy(first.gameObject());
  world.Frame(1.0 / 60);
}

TEST_F(AudioHolder, PlaysRoundRobinMutesWhenOffAndResumesOnlyMusic) {
  AudioController& a = Make();
  for (int i = 0; i < 4; ++i) a.PlaySound("Sounds/UI");
  EXPECT_EQ(a.index, 1) << "four plays over three sources wrap to the second";
  for (auto& s : a.audios) EXPECT_TRUE(s->isPlaying());

  a.PlayMusic("Sounds/Win");
  // PauseAll also clears soundStatus, so it acts as a switch for new sounds too, until ResumeAll
  // sets it again.
  a.PauseAll();
  EXPECT_FALSE(a.soundStatus);
  for (auto& s : a.audios) EXPECT_TRUE(s->isPaused());
  a.ResumeAll();
  EXPECT_TRUE(a.soundStatus);
  EXPECT_TRUE(a.music->isPlaying());
  EXPECT_TRUE(a.audios[1]->isPaused()) << "other sources stay paused";

  Data::SetSoundStatus(0);
  // This controller keeps a live copy of the setting, so the stored 0 takes effect on the sources
  // through this call.
  a.UpdateSoundStatus();
  for (auto& s : a.audios) EXPECT_TRUE(s->mute);
  int before = a.index;
  a.PlaySound("Sounds/UI");
  EXPECT_EQ(a.index, before) << "nothing plays with sound off";
  world.Destroy(a.gameObject());
  world.Frame(1.0 / 60);
}

// With no screens up (the boot bar) the home track plays; the setting pauses and resumes it,
// and a video lowers it to the duck share and back.
TEST_F(AudioHolder, MusicFollowsTheSoundSettingAndDucksUnderAVideo) {
  GameObject& o = world.CreateObject("Music");
  o.SetActive(false);
  auto* source = o.AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->volume = 0.4f;
  auto* m = o.AddComponent<AudioController>();
  m->musicHome = "Sounds/Music/Home";
  m->duckVolume = 0.25f;
  o.SetActive(true);

  world.Frame(1.0 / 60);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->path(), "Sounds/Music/Home");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop) << "music always loops";
  EXPECT_FLOAT_EQ(source->volume, 0.4f);

  CorvelSDK::MediationManager::ToggleIsShowingAds(true);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(source->volume, 0.1f);
  EXPECT_TRUE(source->isPlaying()) << "ducked, not stopped";
  // Ends the duck and also clears the flag, which is static and would otherwise stay set for later
  // tests.
  CorvelSDK::MediationManager::ToggleIsShowingAds(false);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);

  // No update call follows here: the home music picks up the stored setting during the next frame.
  Data::SetSoundStatus(0);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(source->isPaused());
  // Taken after the pause has begun. An equal time one frame later shows that playback is held, so
  // switching the sound on can go on from the same spot.
  const float at = source->time();
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(source->time(), at) << "held while off";
  Data::SetSoundStatus(1);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip->path(), "Sounds/Music/Home") << "the same track, resumed";
  world.Destroy(o);
  world.Frame(1.0 / 60);
}

}  // namespace
