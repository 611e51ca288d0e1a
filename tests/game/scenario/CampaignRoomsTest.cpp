// Every campaign room played to its win through `vantor sim` with the real room loader
// (tests/game/content-campaign): the save keys pick the room, a committed script wins it.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

// Runs the simulator once for each row of a table of campaign rooms and checks the trace it prints
// against the row. A row gives the save keys, input script, run length and expected kills; Play
// turns these into command-line arguments on an empty save directory, and the first test reads
// room, enemy, boss, timescale, hero and sound events out of the result. The second test plays one
// row twice with one seed and compares the filtered events. The path constants build on each
// other, so their order in the file matters: kSource must be initialised before the two that
// derive from it.
const std::filesystem::path kSource = std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");
const std::string kCampaignContent = (kSource.parent_path() / "content-campaign").string();
const std::filesystem::path kScripts = kSource / "rooms";

// One expected play. Rows fill it by position, so a new field belongs at the end with a default,
// or each row has to change.
struct Room {
  const char* path;               // the room the loader must pick
  std::vector<std::string> keys;  // --set-int values, on a fresh save
  const char* script;             // under rooms/
  // Distinct enemy names that must die in the play, bosses not included. The count is exact, so an
  // extra kill fails the test as surely as a missing one.
  int enemies;
  // Length of the run handed to the simulator. The win has to fall inside it, because the test
  // requires a win event in the trace.
  double seconds;
  int bosses = 0;  // each beaten in three hits
};

// Order matters in one place: the repeatability test takes the last row, now Level 69 with seven
// enemies, so appending a row changes what that test plays. Rows that expect a boss also set
// QN_LEVEL and show_boss.
const std::vector<Room> kRooms = {
    // The tutorial rooms are played through their lessons on the shipped scene
    // (TutorialLessonTest, TutorialFlowTest).
    {"Levels/Level 1", {"TUT_ROOM_1=1"}, "Level1.jsonl", 2, 6},
    // Played from content-campaign/Levels until the room-choice unit test names the layers.
    {"Levels/Level 2", {"QN_PLAY_LEVEL=2"}, "Level2.jsonl", 2, 6},
    {"Levels/Level 3", {"QN_PLAY_LEVEL=3", "TUT_ROOM_2=1"}, "Level3.jsonl", 3, 7},
    {"Levels/Level 4", {"QN_PLAY_LEVEL=4", "TUT_ROOM_3=1"}, "Level4.jsonl", 3, 7.5},
    {"Levels/Level 5", {"QN_PLAY_LEVEL=5"}, "Level5.jsonl", 3, 9},
    {"Levels/Level 6", {"QN_PLAY_LEVEL=6"}, "Level6.jsonl", 3, 5},
    {"Levels/Level 7", {"QN_PLAY_LEVEL=7"}, "Level7.jsonl", 4, 6.5},
    {"Levels/Level 8", {"QN_PLAY_LEVEL=8"}, "Level8.jsonl", 4, 11},
    {"Levels/Level 9", {"QN_PLAY_LEVEL=9"}, "Level9.jsonl", 4, 8.5},
    {"Levels/Level 10", {"QN_PLAY_LEVEL=10", "QN_LEVEL=10", "show_boss=1"}, "Level10.jsonl", 0, 8, 1},
    {"Levels/Level 11", {"QN_PLAY_LEVEL=11"}, "Level11.jsonl", 2, 5},
    {"Levels/Level 12", {"QN_PLAY_LEVEL=12"}, "Level12.jsonl", 2, 4.5},
    {"Levels/Level 13", {"QN_PLAY_LEVEL=13"}, "Level13.jsonl", 3, 6.5},
    {"Levels/Level 14", {"QN_PLAY_LEVEL=14"}, "Level14.jsonl", 3, 6.5},
    {"Levels/Level 15", {"QN_PLAY_LEVEL=15"}, "Level15.jsonl", 3, 11},
    {"Levels/Level 16", {"QN_PLAY_LEVEL=16"}, "Level16.jsonl", 2, 4.5},
    {"Levels/Level 17", {"QN_PLAY_LEVEL=17"}, "Level17.jsonl", 2, 6},
    {"Levels/Level 18", {"QN_PLAY_LEVEL=18"}, "Level18.jsonl", 2, 6},
    {"Levels/Level 19", {"QN_PLAY_LEVEL=19"}, "Level19.jsonl", 2, 6},
    // The goblin beaten with its own bombs, knocked back at each of its three throws.
    {"Levels/Level 20", {"QN_PLAY_LEVEL=20", "QN_LEVEL=20", "show_boss=1"}, "Level20.jsonl", 0, 17.5, 1},
    {"Levels/Level 21", {"QN_PLAY_LEVEL=21"}, "Level21.jsonl", 3, 7.5},
    {"Levels/Level 22", {"QN_PLAY_LEVEL=22"}, "Level22.jsonl", 3, 6},
    {"Levels/Level 23", {"QN_PLAY_LEVEL=23"}, "Level23.jsonl", 3, 5.5},
    {"Levels/Level 24", {"QN_PLAY_LEVEL=24"}, "Level24.jsonl", 3, 8.5},
    {"Levels/Level 25", {"QN_PLAY_LEVEL=25"}, "Level25.jsonl", 3, 7},
    {"Levels/Level 26", {"QN_PLAY_LEVEL=26"}, "Level26.jsonl", 3, 7},
    {"Levels/Level 27", {"QN_PLAY_LEVEL=27"}, "Level27.jsonl", 4, 10},
    {"Levels/Level 28", {"QN_PLAY_LEVEL=28"}, "Level28.jsonl", 3, 5.5},
    {"Levels/Level 29", {"QN_PLAY_LEVEL=29"}, "Level29.jsonl", 4, 7.5},
    // The octopus cracks the wall the hero clings to, then falls to three flights.
    {"Levels/Level 30", {"QN_PLAY_LEVEL=30", "QN_LEVEL=30", "show_boss=1"}, "Level30.jsonl", 0, 11.5, 1},
    {"Levels/Level 40", {"QN_PLAY_LEVEL=40", "QN_LEVEL=40", "show_boss=1"}, "Level40.jsonl", 0, 11.5, 1},
    // The same bosses again, each with a sword soldier cut down on the way.
    {"Levels/Level 50", {"QN_PLAY_LEVEL=50", "QN_LEVEL=50", "show_boss=1"}, "Level50.jsonl", 1, 17.5, 1},
    {"Levels/Level 60", {"QN_PLAY_LEVEL=60", "QN_LEVEL=60", "show_boss=1"}, "Level60.jsonl", 1, 11.5, 1},
    {"Levels/Level 70", {"QN_PLAY_LEVEL=70", "QN_LEVEL=70", "show_boss=1"}, "Level70.jsonl", 1, 11.5, 1},
    {"Levels/Level 31", {"QN_PLAY_LEVEL=31"}, "Level31.jsonl", 3, 5},
    {"Levels/Level 32", {"QN_PLAY_LEVEL=32"}, "Level32.jsonl", 3, 5},
    {"Levels/Level 33", {"QN_PLAY_LEVEL=33"}, "Level33.jsonl", 4, 5},
    {"Levels/Level 34", {"QN_PLAY_LEVEL=34"}, "Level34.jsonl", 4, 8.5},
    {"Levels/Level 35", {"QN_PLAY_LEVEL=35"}, "Level35.jsonl", 4, 6},
    {"Levels/Level 36", {"QN_PLAY_LEVEL=36"}, "Level36.jsonl", 4, 8},
    {"Levels/Level 37", {"QN_PLAY_LEVEL=37"}, "Level37.jsonl", 5, 8.5},
    {"Levels/Level 38", {"QN_PLAY_LEVEL=38"}, "Level38.jsonl", 5, 7.5},
    {"Levels/Level 39", {"QN_PLAY_LEVEL=39"}, "Level39.jsonl", 5, 8},
    {"Levels/Level 41", {"QN_PLAY_LEVEL=41"}, "Level41.jsonl", 3, 5},
    {"Levels/Level 42", {"QN_PLAY_LEVEL=42"}, "Level42.jsonl", 4, 6},
    {"Levels/Level 43", {"QN_PLAY_LEVEL=43"}, "Level43.jsonl", 5, 8},
    {"Levels/Level 44", {"QN_PLAY_LEVEL=44"}, "Level44.jsonl", 4, 7.5},
    {"Levels/Level 45", {"QN_PLAY_LEVEL=45"}, "Level45.jsonl", 5, 7},
    {"Levels/Level 46", {"QN_PLAY_LEVEL=46"}, "Level46.jsonl", 5, 12},
    {"Levels/Level 47", {"QN_PLAY_LEVEL=47"}, "Level47.jsonl", 5, 5.5},
    {"Levels/Level 48", {"QN_PLAY_LEVEL=48"}, "Level48.jsonl", 6, 12.5},
    {"Levels/Level 49", {"QN_PLAY_LEVEL=49"}, "Level49.jsonl", 6, 5.5},
    {"Levels/Level 51", {"QN_PLAY_LEVEL=51"}, "Level51.jsonl", 4, 5},
    {"Levels/Level 52", {"QN_PLAY_LEVEL=52"}, "Level52.jsonl", 4, 7},
    {"Levels/Level 53", {"QN_PLAY_LEVEL=53"}, "Level53.jsonl", 5, 9.5},
    {"Levels/Level 54", {"QN_PLAY_LEVEL=54"}, "Level54.jsonl", 5, 9},
    {"Levels/Level 55", {"QN_PLAY_LEVEL=55"}, "Level55.jsonl", 5, 10.5},
    {"Levels/Level 56", {"QN_PLAY_LEVEL=56"}, "Level56.jsonl", 6, 11},
    {"Levels/Level 57", {"QN_PLAY_LEVEL=57"}, "Level57.jsonl", 6, 7.5},
    {"Levels/Level 58", {"QN_PLAY_LEVEL=58"}, "Level58.jsonl", 5, 10.5},
    {"Levels/Level 59", {"QN_PLAY_LEVEL=59"}, "Level59.jsonl", 6, 11},
    {"Levels/Level 61", {"QN_PLAY_LEVEL=61"}, "Level61.jsonl", 4, 5.5},
    {"Levels/Level 62", {"QN_PLAY_LEVEL=62"}, "Level62.jsonl", 5, 9},
    {"Levels/Level 63", {"QN_PLAY_LEVEL=63"}, "Level63.jsonl", 5, 8.5},
    {"Levels/Level 64", {"QN_PLAY_LEVEL=64"}, "Level64.jsonl", 5, 9},
    {"Levels/Level 65", {"QN_PLAY_LEVEL=65"}, "Level65.jsonl", 6, 10.5},
    {"Levels/Level 66", {"QN_PLAY_LEVEL=66"}, "Level66.jsonl", 6, 9},
    {"Levels/Level 67", {"QN_PLAY_LEVEL=67"}, "Level67.jsonl", 6, 8},
    {"Levels/Level 68", {"QN_PLAY_LEVEL=68"}, "Level68.jsonl", 6, 8.5},
    {"Levels/Level 69", {"QN_PLAY_LEVEL=69"}, "Level69.jsonl", 7, 12},
};

// Builds the argument list for one room and runs it to the end. The seed is fixed at 1 unless the
// caller passes another, so a script meets the same conditions on each run.
SimResult Play(const Room& room, const std::string& seed = "1") {
  std::vector<std::string> args = {"--skip-boot",
                                   "--content",
                                   kCampaignContent,
                                   "--seconds",
                                   std::to_string(room.seconds),
                                   "--script",
                                   (kScripts / room.script).string(),
                                   "--seed",
                                   seed,
                                   "--trace",
                                   "-"};
  // A new directory for each call keeps one play's saved progress from choosing the room of the
  // next. It is a local so that it outlives the RunSim call below.
  testsupport::TempDir save;
  args.push_back("--save-dir");
  args.push_back(save.path().string());
  // Each key needs its own --set-int flag: Level 3 yields two pairs, one for QN_PLAY_LEVEL=3 and
  // one for TUT_ROOM_2=1.
  for (const std::string& k : room.keys) {
    args.push_back("--set-int");
    args.push_back(k);
  }
  return RunSim(args);
}

TEST(CampaignRooms, EachRoomIsWonByItsScript) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE(room.path);
    SimResult r = Play(room);
    // A failed ASSERT leaves the whole test, so the rooms after this one are not played; the
    // EXPECT checks below report and carry on.
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto rooms = r.Events("room");
    ASSERT_EQ(rooms.size(), 1u) << r.stdoutText;
    EXPECT_EQ(rooms[0]["path"], room.path);

    // Keyed by name, so a death reported twice counts once, and enemies sharing a name would count
    // as one. The names within a room must therefore differ.
    std::set<std::string> dead;
    std::set<int> deathFrames;
    for (const json& e : r.Events("enemy")) {
      if (e["what"] != "die") continue;
      dead.insert(e["name"].get<std::string>());
      deathFrames.insert(e["frame"].get<int>());
    }
    // Checked before the boss loop adds its own names to the same set, while it still holds
    // enemies only.
    EXPECT_EQ(static_cast<int>(dead.size()), room.enemies) << r.stdoutText;
    // A boss loses a point a hit and dies of the third.
    std::map<std::string, std::vector<int>> bossHp;
    for (const json& e : r.Events("boss")) {
      const std::string name = e["name"].get<std::string>();
      if (e["what"] == "hit") bossHp[name].push_back(e["hp"].get<int>());
      if (e["what"] == "die") deathFrames.insert(e["frame"].get<int>());
      if (e["what"] == "die") dead.insert(name);
    }
    // A boss gets an entry only when it is hit, so this counts bosses that were hit; their deaths
    // are covered by the combined total below.
    EXPECT_EQ(static_cast<int>(bossHp.size()), room.bosses) << r.stdoutText;
    // The whole sequence is compared, so a skipped point, a repeated one or a fourth hit fails,
    // not just a wrong final value.
    for (const auto& [name, hps] : bossHp) EXPECT_EQ(hps, (std::vector<int>{2, 1, 0})) << name;
    EXPECT_EQ(static_cast<int>(dead.size()), room.enemies + room.bosses) << r.stdoutText;

    // Every kill happens in the kill slow motion (it may start a frame early, as the hero nears).
    std::map<int, float> scaleChanges;
    // Several changes in one frame collapse to the last one reported.
    for (const json& e : r.Events("timescale"))
      scaleChanges[e["frame"].get<int>()] = e["value"].get<float>();
    for (int frame : deathFrames) {
      // Finds the first change after the death frame; the one before it is the scale in force.
      // With changes to 0.3 at frame 10 and 1 at frame 40, a death at 10 or 25 finds 40 and steps
      // back to 0.3.
      auto change = scaleChanges.upper_bound(frame);
      // With no change at or before the death there is nothing to step back to, and std::prev
      // would be invalid, so the test stops here.
      ASSERT_NE(change, scaleChanges.begin());
      const float scale = std::prev(change)->second;
      EXPECT_GT(scale, 0) << "frame " << frame;
      EXPECT_LT(scale, 1) << "frame " << frame;
    }

    int wins = 0, deaths = 0;
    for (const json& e : r.Events("hero")) {
      if (e["what"] == "win") ++wins;
      if (e["what"] == "die") ++deaths;
    }
    EXPECT_EQ(wins, 1) << r.stdoutText;
    EXPECT_EQ(deaths, 0) << r.stdoutText;

    // Each kill counts on the streak, whose second one is announced.
    int doubles = 0;
    for (const json& e : r.Events("sound")) doubles += e["name"] == "DoubleKill" ? 1 : 0;
    // One announcement however long the streak: Level 10 has a single kill and expects none, Level
    // 50 has one enemy and one boss and expects one, Level 69 has seven kills and still expects
    // one.
    EXPECT_EQ(doubles, room.enemies + room.bosses >= 2 ? 1 : 0);
  }
}

// The events a play produces (the service log lines carry wall-clock times and are left out).
std::vector<json> PlayEvents(const SimResult& r) {
  // An allow list, so a new kind of event stays out of the comparison until it is added here. An
  // entry without "ev" reads as an empty string and is dropped.
  static const std::set<std::string> kKinds = {"room",   "hero",  "enemy",    "boss",
                                               "sound",  "screen", "timescale"};
  std::vector<json> out;
  for (const json& e : r.trace)
    if (kKinds.count(e.value("ev", ""))) out.push_back(e);
  return out;
}

// Both plays start from their own empty save directory, so the second can't be influenced by what
// the first one stored.
TEST(CampaignRooms, TheSameSeedAndScriptGiveTheSameTrace) {
  const Room& room = kRooms.back();
  SimResult a = Play(room, "7");
  SimResult b = Play(room, "7");
  ASSERT_EQ(a.exitCode, 0) << a.stderrText;
  ASSERT_EQ(b.exitCode, 0) << b.stderrText;
  auto first = PlayEvents(a);
  // Guards the comparison below, which two empty traces would also pass.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, PlayEvents(b));
}

}  // namespace
