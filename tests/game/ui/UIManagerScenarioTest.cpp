/*
 * Runs the simulator from a command line with a script of timed input and checks the trace events
 * that come back. Each script is a temporary file with one JSON object per line, where t is the
 * time in seconds. The exit code is asserted before the events are read, so a failed run reports
 * its stderr first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using testsupport::RunSim;

namespace {

TEST(ScreensScenario, ThePlaySceneOpensOnHomeAndTheSettingsButtonOpensTheSettings) {
  testsupport::TempDir dir;
  const auto script = dir.Write("settings.jsonl",
                                "{\"t\":1.0,\"click\":\"Canvas/HomeScreen/btnSetting\"}\n"
                                "{\"t\":1.5,\"click\":\"Canvas/SettingPopup/Panel/toggleSound\"}\n"
                                "{\"t\":2.0,\"click\":\"Canvas/SettingPopup/Panel/btnClose\"}\n");
  // The sound preference starts at 1 so that one click on the switch has to write 0. The run lasts
  // half a second past the last click.
  auto r = RunSim({"--skip-boot", "--seconds", "2.5", "--set-int", "QN_SOUND=1", "--script",
                   script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto screens = r.Events("screen");
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens[0]["code"], "HOME");
  EXPECT_EQ(screens.size(), 1u) << "a popup is not a screen change";
  bool soundOff = false;
  // Writes up to 1.0 s are left out, because the settings button is only clicked then and earlier
  // ones cannot come from the popup's switch.
  for (const auto& p : r.Events("pref"))
    if (p["key"] == "QN_SOUND" && p["value"] == 0 && p["t"].get<double>() > 1.0) soundOff = true;
  EXPECT_TRUE(soundOff) << "the sound switch of the opened popup was clicked";
}

TEST(ScreensScenario, PlayStartsTheRoomSoTheHeroAnswersTheFinger) {
  testsupport::TempDir dir;
  const auto script = dir.Write("play.jsonl",
                                "{\"t\":1.0,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n"
                                "{\"t\":2.0,\"press\":[270,480]}\n"
                                "{\"t\":2.1,\"move\":[350,560]}\n"
                                "{\"t\":2.5,\"release\":true}\n");
  // The play level of 2 is what the start_level_002 event below is matched against. The press
  // comes a second after the play click, and the run goes on for half a second after the release.
  auto r = RunSim({"--skip-boot", "--seconds", "3", "--set-int", "TUT_ROOM_1=1", "--set-int",
                   "QN_LEVEL=2", "--set-int", "QN_PLAY_LEVEL=2", "--script", script.string(),
                   "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto screens = r.Events("screen");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1]["code"], "GAME");
  bool started = false;
  for (const auto& a : r.Events("analytics")) started = started || a["name"] == "start_level_002";
  EXPECT_TRUE(started);
  bool moved = false;
  for (const auto& h : r.Events("hero")) moved = moved || h["what"] == "move";
  EXPECT_TRUE(moved) << "the release after play began sends the hero off";
}

}  // namespace
