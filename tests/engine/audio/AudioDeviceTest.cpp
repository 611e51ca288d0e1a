/*
 * Runs audio sources with an open mixer device and without one. With SDL's dummy driver, the first
 * test watches through SDL_mixer how play, pause, volume and stop reach the channels. The second
 * asks for a driver that does not exist and checks that a source still plays for its clip's length
 * in world time. The driver variable has to be set before OpenDevice, because SDL reads it when
 * audio starts.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "SoundFiles.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "support/TempDir.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Resources;
using engine::World;

namespace {

// The device path runs against SDL's "dummy" driver, which consumes sound without hardware.
class AudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoots({dir.path()});
    dir.Write("Sounds/Beep.wav", audiotest::Wav(1.0));
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the driver choice must not reach later
    // tests.
    unsetenv("SDL_AUDIODRIVER");
    Resources::SetRoots({"content"});
  }
  AudioSource& Source(const char* name) {
    auto& s = *world.CreateObject(name).AddComponent<AudioSource>();
    s.clip = Resources::Load<AudioClip>("Sounds/Beep");
    // Sources start only when a test says so; otherwise the counts of playing channels would be
    // off.
    s.playOnAwake = false;
    return s;
  }
  void Run(double seconds) {
    // Rounds to whole frames, so a product just below a whole number loses no frame: 0.6 seconds
    // is 36 frames.
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) world.Frame(1.0 / 60);
  }

  testsupport::TempDir dir;
  World world;
};

TEST_F(AudioDevice, SourcesDriveMixerChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem& audio = AudioSystem::Of(world);
  ASSERT_TRUE(audio.OpenDevice());
  AudioSource& a = Source("A");
  AudioSource& b = Source("B");
  a.loop = true;
  a.Play();
  b.PlayDelayed(0.5f);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the delayed one is not heard yet";
  Run(0.6);
  EXPECT_EQ(Mix_Playing(-1), 2);

  a.volume = 0.5f;
  b.mute = true;
  // The volume and mute fields are plain values, and one frame carries them over to the channels.
  Run(1.0 / 60);
  // Which source has which channel is left open, so the volumes are compared as a set that keeps
  // duplicates.
  std::multiset<int> volumes;
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) volumes.insert(Mix_Volume(c, -1));
  EXPECT_EQ(volumes, (std::multiset<int>{0, MIX_MAX_VOLUME / 2}));

  a.Pause();
  // SDL_mixer still counts a paused channel as playing, so pausing is checked with Mix_Paused.
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.SetPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 2);
  audio.SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 1) << "a stays paused by itself";
  a.UnPause();

  b.Stop();
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Twice the length of the beep, so a source that did not loop would have ended.
  Run(2);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the loop goes on";
  a.gameObject().SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);

  audio.CloseDevice();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioDevice, NoDeviceMeansSilentPlayback) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string warning;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view msg) {
    if (level == engine::LogLevel::Warning) warning = msg;
  });
  AudioSystem& audio = AudioSystem::Of(world);
  EXPECT_FALSE(audio.OpenDevice());
  // The observer writes to a local string, so it is removed before that goes out of scope.
  engine::Log::SetObserver({});
  EXPECT_NE(warning.find("playing silently"), std::string::npos) << warning;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  AudioSource& s = Source("Voice");
  s.Play();
  // 57 frames leave the one-second clip just short of its end. Six more bring it to 1.05 seconds.
  Run(0.95);
  EXPECT_TRUE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
