// The stealth rooms through `vantor sim --mode stealth` on the shipped play scene: PLAY
// clicked once the opening is over, each room won by its committed winning script and lost by
// its caught script (one sighting, one alarm, the hero still, the lose screen 4.3 s later).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario/stealth");

struct Room {
  int level;
  const char* win;         // scripts under stealth/
  const char* caught;
  const char* caughtKind;  // who catches the hero in the caught script
};

// Every room keeps the boss by its hideout on the floor, watching the hero's start in turn:
// room 1's scripts (strike while it looks away; wait for its gaze) hold in each, whatever the
// guards, cameras and platforms above do.
const std::vector<Room> kRooms = [] {
  std::vector<Room> rooms;
  for (int n = 1; n <= 10; ++n) rooms.push_back({n, "Level1Win.jsonl", "Level1Caught.jsonl", "boss"});
  return rooms;
}();

SimResult Play(int level, const std::string& script) {
  testsupport::TempDir save;
  return RunSim({"--skip-boot", "--mode", "stealth", "--set-int",
                 "Level_Stealth=" + std::to_string(level), "--seconds", "11", "--script",
                 (kScripts / script).string(), "--seed", "1", "--trace", "-", "--save-dir",
                 save.path().string()});
}

TEST(StealthRooms, EachRoomIsWonByKillingItsBossUnseen) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE("stealth level " + std::to_string(room.level));
    SimResult r = Play(room.level, room.win);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto rooms = r.Events("room");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["path"], "LevelStealth/Level " + std::to_string(room.level));
    EXPECT_TRUE(r.Events("stealth").empty() ||
                r.Events("stealth")[0].value("what", "") != "seen")
        << r.stdoutText;
    bool bossDied = false;
    for (const json& e : r.Events("enemy"))
      bossDied = bossDied || (e["what"] == "die" && e["name"] == "Boss");
    EXPECT_TRUE(bossDied);
    int wins = 0;
    for (const json& e : r.Events("hero")) wins += e["what"] == "win";
    EXPECT_EQ(wins, 1);
    std::vector<std::string> screens;
    for (const json& e : r.Events("screen")) screens.push_back(e["code"]);
    EXPECT_EQ(screens.back(), "WIN");
    bool passed = false;
    for (const json& e : r.Events("pref"))
      passed = passed || (e["key"] == "Stealth_Star_" + std::to_string(room.level) &&
                          e["value"] == -1);
    EXPECT_TRUE(passed) << "the level is stored as passed";
  }
}

TEST(StealthRooms, BeingSeenRaisesOneAlarmAndLosesTheRoom) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE("stealth level " + std::to_string(room.level));
    SimResult r = Play(room.level, room.caught);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> seen;
    for (const json& e : r.Events("stealth"))
      if (e["what"] == "seen") seen.push_back(e);
    ASSERT_EQ(seen.size(), 1u) << r.stdoutText;
    EXPECT_EQ(seen[0]["kind"], room.caughtKind);
    const double at = seen[0]["t"].get<double>();
    int alarms = 0;
    for (const json& e : r.Events("sound")) alarms += e["name"] == "Alarm";
    EXPECT_EQ(alarms, 1);
    for (const json& e : r.Events("hero"))
      EXPECT_FALSE(e["what"] == "move" && e["t"].get<double>() > at) << "the hero is frozen";
    std::vector<json> loses;
    for (const json& e : r.Events("screen"))
      if (e["code"] == "LOSE") loses.push_back(e);
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_NEAR(loses[0]["t"].get<double>() - at, 4.3, 0.05);
  }
}

}  // namespace

namespace {

TEST(StealthSelect, FromTheHomeButtonRowOnePlaySpendsAHeartAndLoadsRoomOne) {
  testsupport::TempDir save, scripts;
  scripts.Write("select.jsonl",
                "{\"t\": 0.5, \"click\": \"Canvas/HomeScreen/btnStealth\"}\n"
                "{\"t\": 1.0, \"click\": "
                "\"Canvas/SelectLevelStealthScreen/List/Content/Level1/UnPass/Heart/btnPlay\"}\n");
  std::vector<std::string> args = {"--skip-boot", "--seconds", "2", "--trace", "-", "--save-dir",
                                   save.path().string(), "--script",
                                   (scripts.path() / "select.jsonl").string()};
  for (const char* k : {"QN_LEVEL=8", "QN_PLAY_LEVEL=8", "TUT_ROOM_1=1", "TUT_ROOM_2=1",
                        "TUT_ROOM_3=1"}) {
    args.push_back("--set-int");
    args.push_back(k);
  }
  SimResult r = RunSim(args);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  bool hearts = false;
  for (const json& e : r.Events("pref"))
    hearts = hearts || (e["key"] == "Stealth_Star_1" && e["value"] == 2);
  EXPECT_TRUE(hearts) << r.stdoutText;
  auto rooms = r.Events("room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1]["path"], "LevelStealth/Level 1");
}

}  // namespace
