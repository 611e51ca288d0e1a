/*
 * Drives audio sources through simulated world frames and checks whether they count as playing,
 * where they are in the clip, and what they log. The fixture writes a one-second WAV into a
 * temporary content root and records log messages. Tests make sources with Source or from
 * templates, then mix control calls with Run and read isPlaying and time. Because the clip lasts
 * one second, the expected positions follow directly from the frames run. One test puts a system
 * ahead of audio to check ordering within a frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SoundFiles.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "scene/Registry.h"
#include "support/TempDir.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::LogLevel;
using engine::Resources;
using engine::World;

namespace {

class AudioSources : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoots({dir.path()});
    dir.Write("Sounds/Beep.wav", audiotest::Wav(1.0));
    // The observer captures this and copies each message out of its string_view, so TearDown must
    // clear it before logs is destroyed.
    engine::Log::SetObserver(
        [this](LogLevel level, std::string_view msg) { logs.emplace_back(level, msg); });
  }
  void TearDown() override {
    engine::Log::SetObserver({});
    Resources::SetRoots({"content"});
  }

  AudioSource& Source(const char* name) {
    auto& s = *world.CreateObject(name).AddComponent<AudioSource>();
    s.clip = Resources::Load<AudioClip>("Sounds/Beep");
    return s;
  }
  // Real time in frames of 1/60 s.
  void Run(double seconds) {
    // Rounding picks the nearest whole frame count: Run(0.12) is 7.2 and runs 7 frames, so a
    // duration is met only to within half a frame.
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) world.Frame(1.0 / 60);
  }
  bool Logged(LogLevel level, const std::string& part) const {
    for (auto& [l, m] : logs)
      if (l == level && m.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::TempDir dir;
  World world;
  std::vector<std::pair<LogLevel, std::string>> logs;
};

TEST_F(AudioSources, PlaysForTheClipsLengthInRealTimeWithoutTouchingADevice) {
  AudioSource& s = Source("Voice");
  world.SetTimeScale(0.2f);  // slow motion does not stretch sounds
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Run(0.9);
  EXPECT_TRUE(s.isPlaying());
  // At a 0.2 scale, scaled time would have reached only 0.18 here.
  EXPECT_NEAR(s.time(), 0.9, 1e-3);
  // 54 frames plus 7 make 61, about 1.017 s, just past the end of the clip.
  Run(0.12);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  EXPECT_FALSE(AudioSystem::Of(world).HasDevice());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  // Played again, it lasts the whole clip again; a frozen world does not hold it either.
  world.SetTimeScale(0);
  s.Play();
  Run(0.95);
  EXPECT_TRUE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

// A system ahead of the audio system that starts a sound while handling input (a UI click).
struct PlayOnInput : engine::WorldSystem {
  engine::Handle<AudioSource> source;
  void OnInput() override {
    if (AudioSource* s = source.Get()) s->Play();
    // Cleared after the first frame; otherwise the next frame would call Play again and put the
    // position back to 0.
    source = nullptr;
  }
};

TEST_F(AudioSources, AClipStartedEarlyInAFrameIsNotAdvancedInThatFrame) {
  AudioSource& s = Source("Click");
  world.AddSystem(std::make_unique<PlayOnInput>()).source = &s;
  // Asked for only after PlayOnInput is added, which matches the order the test relies on: input
  // first, audio after.
  AudioSystem::Of(world);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  world.Frame(1.0 / 60);
  EXPECT_NEAR(s.time(), 1.0 / 60, 1e-6);
}

TEST_F(AudioSources, ALoopNeverEndsUntilStopped) {
  AudioSource& s = Source("Electric");
  s.loop = true;
  s.Play();
  Run(10.5);
  EXPECT_TRUE(s.isPlaying());
  // Ten whole passes of the one-second clip drop out of 10.5 s, leaving 0.5.
  EXPECT_NEAR(s.time(), 0.5, 1e-3);
  s.loop = false;  // read when the clip starts: this pass still loops
  Run(2);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSources, StopEndsOnlyThatSource) {
  AudioSource& a = Source("A");
  AudioSource& b = Source("B");
  a.loop = b.loop = true;
  a.Play();
  b.Play();
  Run(0.3);
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.time(), 0);
  EXPECT_TRUE(b.isPlaying());
  Run(0.3);
  EXPECT_NEAR(b.time(), 0.6, 1e-3);
  EXPECT_EQ(a.time(), 0);
}

TEST_F(AudioSources, PauseHoldsThePositionAndPlayRestarts) {
  AudioSource& s = Source("Voice");
  s.Play();
  Run(0.4);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Run(3);
  EXPECT_NEAR(s.time(), 0.4, 1e-3);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  // The 3 s spent paused add nothing: 0.4 before the pause plus 0.5 after it gives 0.9.
  Run(0.5);
  EXPECT_NEAR(s.time(), 0.9, 1e-3);
  s.Play();
  EXPECT_EQ(s.time(), 0);
  Run(0.95);
  EXPECT_TRUE(s.isPlaying()) << "restarted from the beginning";
  // 57 frames plus 6 make 1.05 s since the restart, past the end of the clip.
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSources, ADelayedClipCountsAsPlayingFromTheCall) {
  AudioSource& s = Source("Voice");
  s.PlayDelayed(0.5f);
  EXPECT_TRUE(s.isPlaying());
  Run(0.4);
  EXPECT_EQ(s.time(), 0);
  s.Pause();  // the remaining delay waits too
  Run(1);
  s.UnPause();
  // 0.4 s of the delay passed before the pause, so 0.1 s is still due; the other 0.1 s of this run
  // is clip time.
  Run(0.2);
  EXPECT_NEAR(s.time(), 0.1, 1e-3);
  Run(0.85);
  EXPECT_TRUE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());

  s.PlayDelayed(-1);  // no delay: at once
  Run(0.5);
  EXPECT_NEAR(s.time(), 0.5, 1e-3);
}

TEST_F(AudioSources, SwitchingOffStopsAndPlayOnAwakeStartsAgain) {
  AudioSource& s = Source("Voice");
  s.playOnAwake = false;
  s.Play();
  Run(0.2);
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // A Play on an inactive object logs a warning and is not remembered: switching the object on
  // again below leaves the source silent.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(Logged(LogLevel::Warning, "'Voice': cannot play while inactive"));
  s.gameObject().SetActive(true);
  EXPECT_FALSE(s.isPlaying()) << "not on awake";
  s.playOnAwake = true;
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());

  AudioSource& silent = Source("Silent");
  silent.clip = nullptr;
  silent.Play();
  EXPECT_FALSE(silent.isPlaying());
  EXPECT_TRUE(Logged(LogLevel::Warning, "'Silent': no clip to play"));
}

TEST_F(AudioSources, DestroyedWhilePlayingLeavesTheOthersRunning) {
  AudioSource& a = Source("A");
  AudioSource& b = Source("B");
  a.Play();
  b.Play();
  // Nothing reads a after this, since the component goes away with its object.
  world.Destroy(a.gameObject());
  Run(0.5);
  EXPECT_NEAR(b.time(), 0.5, 1e-3);
}

TEST_F(AudioSources, ContentBuildsSourcesAndAMissingClipStaysSilent) {
  dir.Write("Things/Trap.json", R"({"name": "Trap", "components": [
      {"$type": "AudioSource", "clip": "Sounds/Beep", "loop": true, "volume": 0.5,
       "mute": true, "playOnAwake": true}]})");
  dir.Write("Things/Quiet.json", R"({"name": "Quiet", "components": [
      {"$type": "AudioSource", "clip": "Sounds/Nowhere", "playOnAwake": true}]})");
  auto trap = Resources::LoadTemplate("Things/Trap");
  ASSERT_TRUE(trap);
  auto* s = world.Instantiate(*trap).GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->loop);
  EXPECT_EQ(s->volume, 0.5f);
  EXPECT_TRUE(s->mute);
  EXPECT_TRUE(s->isPlaying()) << "played on awake";
  Run(2.25);
  EXPECT_TRUE(s->isPlaying()) << "muted sources still play";
  EXPECT_NEAR(s->time(), 0.25, 1e-3);

  auto quiet = Resources::LoadTemplate("Things/Quiet");
  ASSERT_TRUE(quiet);
  // The bad path is reported when the template loads, before anything is instantiated. The
  // template still works; its source just has a null clip.
  EXPECT_TRUE(Logged(LogLevel::Error, "/components/0/clip: no sound at 'Sounds/Nowhere'"));
  auto* q = world.Instantiate(*quiet).GetComponent<AudioSource>();
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->clip);
  EXPECT_FALSE(q->isPlaying());

  auto& copy = world.Instantiate(s->gameObject());
  EXPECT_EQ(copy.GetComponent<AudioSource>()->clip, s->clip) << "copies share the clip";
}

TEST_F(AudioSources, MethodsCanBeBoundByName) {
  AudioSource& s = Source("Voice");
  s.playOnAwake = false;
  auto& registry = engine::Registry::Get();
  EXPECT_TRUE(
      registry.InvokeOnObject(s.gameObject(), "PlayDelayed", engine::MethodArg::Float(0.25f)));
  // The bound call carries a 0.25 s delay, so half of this 0.5 s is spent waiting.
  Run(0.5);
  EXPECT_NEAR(s.time(), 0.25, 1e-3);
  EXPECT_TRUE(registry.InvokeOnObject(s.gameObject(), "Stop"));
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
