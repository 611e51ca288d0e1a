/*
 * Exercises the sound player: how it picks a voice, holds it while a clip plays and gives it back.
 * A voice is a child object of the pool whose active flag says whether it is taken, and whose name
 * becomes that of the sound it plays. The fixture builds a small pool by hand so that tests can
 * fill it, step the world frame by frame and watch voices free themselves. Traced "sound" events
 * give a second view of what was really started. The last tests leave the fixture and check the
 * shipped template and the clips themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/PlayingSound.h"
#include "services/SoundManager.h"

using CoreSound::PlayingSound;
using CoreSound::SoundManager;
using engine::GameObject;
using Vantor::Data;

namespace {

// A sound player with a few voices built in code, over the shipped clips; traced sounds are
// collected.
class SoundScene : public ::testing::Test {
 protected:
  engine::World world;
  std::vector<std::string> heard;
  SoundManager* player = nullptr;
  // In pool order, which is the order in which the player takes them: the tests expect the first
  // sound on voices[0]. The world owns the objects.
  std::vector<GameObject*> voices;

  void SetUp() override {
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::Prefs::DeleteAll();
    // Collects the name of each sound started; the callback points into this fixture, so TearDown
    // has to remove it.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "sound") heard.push_back(f.at("name").get<std::string>());
    });
  }
  void TearDown() override {
    engine::Trace::SetWriter({});
    engine::Prefs::DeleteAll();
  }

  // Call once per test, before using player. Voices start inactive, which marks them as free, and
  // playOnAwake is off so that activating one does not start a clip by itself. The pool is handed
  // to the player by hand, as the template would do through its data. An ASSERT in here leaves
  // only this helper, not the calling test.
  void Build(int voiceCount) {
    GameObject& root = world.CreateObject("SoundManager");
    GameObject& pool = world.CreateObject("Voices", &root.transform());
    for (int i = 0; i < voiceCount; ++i) {
      GameObject& v = world.CreateObject("Voice " + std::to_string(i), &pool.transform());
      auto* source = v.AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      v.AddComponent<PlayingSound>()->audioSource = source;
      v.SetActive(false);
      voices.push_back(&v);
    }
    player = root.AddComponent<SoundManager>();
    player->poolTrans = &pool.transform();
    ASSERT_EQ(SoundManager::Instance(), player);
  }

  // Counts taken voices by their active flag, so a voice waiting out a delay counts too.
  int Busy() const {
    int n = 0;
    for (GameObject* v : voices) n += v->activeSelf() ? 1 : 0;
    return n;
  }

  // Rounds to the nearest whole number of frames: 0.1 s gives 6.5, cut to 6 frames.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }

  // Reads the length from the clip itself, so the timings below follow the content when a sound is
  // replaced. The name must exist, as the result is dereferenced unchecked.
  static float Length(const std::string& name) {
    return engine::Resources::Load<engine::AudioClip>("Sounds/" + name)->length();
  }
};

// Play returns the clip's length, and the test uses it to look 0.1 s before the end and 0.1 s
// after it. Once freed, the voice no longer answers to the sound's name in either lookup.
TEST_F(SoundScene, PlaysOnAFreeVoiceNamedAfterTheSoundUntilTheClipEnds) {
  Build(2);
  float length = SoundManager::Instance()->Play("Win");
  EXPECT_GT(length, 0);
  EXPECT_FLOAT_EQ(length, Length("Win"));
  EXPECT_EQ(voices[0]->name, "Win");
  EXPECT_TRUE(voices[0]->activeSelf());
  EXPECT_FALSE(voices[1]->activeSelf());
  EXPECT_TRUE(player->CheckPlayingSound("Win"));
  EXPECT_EQ(player->GetAudioSourceById("Win"), voices[0]->GetComponent<engine::AudioSource>());
  EXPECT_EQ(heard, std::vector<std::string>{"Win"});

  Run(length - 0.1);
  EXPECT_TRUE(player->CheckPlayingSound("Win"));
  Run(0.2);
  EXPECT_EQ(Busy(), 0) << "the voice is freed when its clip ends";
  EXPECT_FALSE(player->CheckPlayingSound("Win"));
  EXPECT_EQ(player->GetAudioSourceById("Win"), nullptr);
}

// Only the value 1 means on; 0, 2 and -1 all refuse the sound, which shows as a length of 0, no
// voice taken and no trace event. Setting 1 again works at once, without a new player.
TEST_F(SoundScene, SoundSettingOtherThanOneIsSilent) {
  Build(2);
  for (int status : {0, 2, -1}) {
    Data::SetSoundStatus(status);
    EXPECT_EQ(player->Play("UI"), 0) << status;
    EXPECT_EQ(Busy(), 0) << status;
  }
  EXPECT_TRUE(heard.empty());
  Data::SetSoundStatus(1);
  EXPECT_GT(player->Play("UI"), 0);
}

// With both voices taken, the third Play returns 0 and leaves the names, the trace and the running
// sounds as they were.
TEST_F(SoundScene, NoFreeVoiceDropsTheSoundWithoutStealing) {
  Build(2);
  EXPECT_GT(player->Play("Bomb"), 0);
  EXPECT_GT(player->Play("Win"), 0);
  EXPECT_EQ(player->Play("UI"), 0);
  EXPECT_EQ(voices[0]->name, "Bomb");
  EXPECT_EQ(voices[1]->name, "Win");
  EXPECT_FALSE(player->CheckPlayingSound("UI"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Bomb", "Win"}));
  Run(0.1);
  EXPECT_EQ(Busy(), 2);
}

// The unknown name is tried while a voice is free, so the refusal comes from the clip; the second
// call uses a real clip, so it comes from the null pool.
TEST_F(SoundScene, AMissingClipOrVoiceParentIsSilent) {
  Build(1);
  EXPECT_EQ(player->Play("NoSuchSound"), 0);
  EXPECT_EQ(Busy(), 0);
  player->poolTrans = nullptr;
  EXPECT_EQ(player->Play("UI"), 0);
  EXPECT_TRUE(heard.empty());
}

// Two voices share one name, and a one-shot UI sound fills the third. After two and a half lengths
// of the looping clip the one-shot has ended, leaving the two loops for StopSound to end together.
TEST_F(SoundScene, OneStopSoundStopsEveryLoopingVoiceOfThatName) {
  Build(3);
  player->Play("Electric", true, 1.0f, -1.0f);
  player->Play("Electric", true, 1.0f, -1.0f);
  player->Play("UI");
  Run(Length("Electric") * 2.5);
  EXPECT_EQ(Busy(), 2) << "looping voices never end by themselves";

  player->StopSound("electric");
  EXPECT_EQ(Busy(), 2) << "names compare case-sensitively";
  player->StopSound("Electric");
  EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundScene, StopAllSoundSparesOnlyTheExceptionAndEmptyStopsEverything) {
  Build(3);
  player->Play("Clock");
  player->Play("Alarm");
  player->Play("Gate");
  player->StopAllSound("Clock");
  EXPECT_EQ(Busy(), 1);
  EXPECT_TRUE(player->CheckPlayingSound("Clock"));
  player->StopAllSound("");
  EXPECT_EQ(Busy(), 0);
}

// A delay of zero or less starts the clip immediately, while 0.5 s postpones it; in both cases the
// voice is taken by the call itself, so no other sound can claim it meanwhile.
TEST_F(SoundScene, APositiveDelayStartsLaterButHoldsTheVoiceAtOnce) {
  Build(3);
  struct Case {
    const char* name;
    float delay;
    bool startsAtOnce;
  } cases[] = {{"Hit", -1, true}, {"Slash", 0, true}, {"Spike", 0.5f, false}};
  for (const Case& c : cases) player->Play(c.name, false, 0.5f, c.delay);
  EXPECT_EQ(Busy(), 3);
  Run(0.2);
  for (size_t i = 0; i < 3; ++i) {
    auto* source = voices[i]->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying()) << cases[i].name;
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // After 0.2 s the delayed source already reports isPlaying, so only its playback position,
    // still 0, tells waiting from sounding.
    EXPECT_EQ(source->time() > 0, cases[i].startsAtOnce) << cases[i].name;
  }
  // 0.2 s have passed, so this stops 0.05 s before the delay plus the clip length is over; the
  // next 0.1 s goes 0.05 s beyond it.
  Run(0.5 + Length("Spike") - 0.2 - 0.05);
  EXPECT_TRUE(voices[2]->activeSelf()) << "the delayed clip is still playing";
  Run(0.1);
  EXPECT_FALSE(voices[2]->activeSelf());
}

// Calls the method by its name with a string argument, so renaming it breaks this test at run
// time, not when compiling.
TEST_F(SoundScene, PlaySoundByNameIsAPlainPlay) {
  Build(1);
  engine::Registry::Get().InvokeOnObject(player->gameObject(), "PlaySoundByName",
                                         engine::MethodArg::String("Clock"));
  EXPECT_TRUE(player->CheckPlayingSound("Clock"));
  EXPECT_FALSE(voices[0]->GetComponent<engine::AudioSource>()->loop);
}

TEST(ShippedSounds, TheSoundManagerTemplatePlaysOnItsOwnVoices) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::Prefs::DeleteAll();
  engine::World world;
  world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
  SoundManager* player = SoundManager::Instance();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->poolTrans);
  int voices = player->poolTrans->childCount();
  EXPECT_GE(voices, 4);
  // No frame runs between the calls, so no voice can free itself: one sound per voice fills the
  // pool and the next is refused.
  for (int i = 0; i < voices; ++i) EXPECT_GT(player->Play("UI"), 0);
  EXPECT_EQ(player->Play("UI"), 0);
}

// Every name of the game's sound table, in its order.
const char* const kSoundNames[] = {
    "UI",         "Win",         "Collect_money", "Random",      "Skin_unlock", "Clock",
    "Alarm",      "Gate",        "Electric",      "Spike",       "WoodBlock",   "Crate",
    "Clay",       "Weight",      "Bomb",          "Slash",       "Hit",         "Attack",
    "DeathGrunt", "Shield",      "WebSwing",      "DoubleKill",  "TripleKill",  "UltraKill",
    "Rampage",    "Unstoppable", "WickedSick",    "MonsterKill", "Godlike"};

// Each clip is compared with those loaded before it, so every pair is checked once. The upper
// limit of 2 s bounds how long one sound can occupy a voice.
TEST(ShippedSounds, EveryNameHasAShortDistinctClip) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (const char* name : kSoundNames) {
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/") + name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_LE(clip->length(), 2.0f) << name;
    for (auto& other : clips)
      EXPECT_NE(clip->bytes(), other->bytes()) << name << " " << other->name();
    clips.push_back(clip);
  }
}

}  // namespace
