// The music on the shipped scenes: the home track behind the home screen, the campaign track
// once PLAY starts a room, and the sound switch of the settings popup pausing and resuming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using testsupport::RunSim;

namespace {

// "what name" for each music event, in order.
std::vector<std::string> Music(const testsupport::SimResult& r) {
  std::vector<std::string> out;
  // The events stay in trace order and none are filtered out, so comparing the whole vector also
  // fails on an extra, missing or swapped event.
  for (const auto& e : r.Events("music"))
    out.push_back(e["what"].get<std::string>() + " " + e["name"].get<std::string>());
  return out;
}

TEST(MusicScenario, HomeTrackOnTheHomeScreenThenTheCampaignTrackInTheRoom) {
  testsupport::TempDir dir;
  const auto script = dir.Write("play.jsonl", "{\"t\":1.0,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n");
  // Two seconds of run leave one second after the click at 1.0 for the room's track to start.
  auto r = RunSim({"--skip-boot", "--seconds", "2", "--set-int", "TUT_ROOM_1=1", "--set-int",
                   "QN_PLAY_LEVEL=2", "--script", script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Music(r), (std::vector<std::string>{"play Sounds/Music/Home",
                                                "play Sounds/Music/Campaign"}));
  const auto music = r.Events("music");
  // Stops the test before the indexing below when an event is missing.
  ASSERT_EQ(music.size(), 2u);
  EXPECT_LT(music[0]["t"].get<double>(), 0.1) << "music from the first frames";
  EXPECT_GE(music[1]["t"].get<double>(), 1.0) << "the room's track once PLAY is clicked";
}

TEST(MusicScenario, TheBootBarAlreadyHasTheHomeTrackAndKeepsItIntoTheHomeScreen) {
  // Without --skip-boot the run starts in the boot scene. The boot bar takes 1000 frames, so 1010
  // frames end a few frames into the play scene, just enough for a restarted track to show up as a
  // second play event.
  auto r = RunSim({"--frames", "1010", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Music(r), std::vector<std::string>{"play Sounds/Music/Home"})
      << "one track from the boot bar on, not restarted when the play scene loads";
}

TEST(MusicScenario, TheSoundSwitchPausesTheMusicAndResumesTheSameTrack) {
  testsupport::TempDir dir;
  // The same toggle is clicked twice, half a second apart: the first click turns the sound off,
  // the second turns it on again.
  const auto script = dir.Write("settings.jsonl",
                                "{\"t\":1.0,\"click\":\"Canvas/HomeScreen/btnSetting\"}\n"
                                "{\"t\":1.5,\"click\":\"Canvas/SettingPopup/Panel/toggleSound\"}\n"
                                "{\"t\":2.0,\"click\":\"Canvas/SettingPopup/Panel/toggleSound\"}\n"
                                "{\"t\":2.5,\"click\":\"Canvas/SettingPopup/Panel/btnClose\"}\n");
  auto r = RunSim({"--skip-boot", "--seconds", "3", "--script", script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // The last entry has to be a resume; a second play would mean the track had started over.
  EXPECT_EQ(Music(r), (std::vector<std::string>{"play Sounds/Music/Home",
                                                "pause Sounds/Music/Home",
                                                "resume Sounds/Music/Home"}));
  const auto music = r.Events("music");
  ASSERT_EQ(music.size(), 3u);
  EXPECT_GE(music[1]["t"].get<double>(), 1.5);
  EXPECT_GE(music[2]["t"].get<double>(), 2.0);
}

TEST(MusicScenario, SoundOffFromTheStartKeepsTheMusicSilentUntilSwitchedOn) {
  testsupport::TempDir dir;
  // One toggle click is enough here, because QN_SOUND=0 starts the switch in the off position.
  const auto script = dir.Write("settings.jsonl",
                                "{\"t\":1.0,\"click\":\"Canvas/HomeScreen/btnSetting\"}\n"
                                "{\"t\":1.5,\"click\":\"Canvas/SettingPopup/Panel/toggleSound\"}\n");
  auto r = RunSim({"--skip-boot", "--seconds", "2", "--set-int", "QN_SOUND=0", "--script",
                   script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto music = r.Events("music");
  // Exactly one event is allowed, so a track started at launch and paused straight away fails as
  // well. The first switch-on is a play, since there is no paused track to resume.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["what"], "play");
  EXPECT_GE(music[0]["t"].get<double>(), 1.5) << "nothing before the switch is turned on";
}

}  // namespace
