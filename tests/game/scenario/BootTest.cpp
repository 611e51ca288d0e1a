/*
 * Starts the simulator with command-line arguments and reads its trace to check how a run gets
 * from start to a loaded room. Each test asks for a fixed number of frames, then compares the
 * scene and room events by name, path and frame. The exit code counts too, since one test expects
 * the run to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimProcess.h"

using testsupport::RunSim;

namespace {

// Keeps trace order, so one comparison with a literal list checks values, order and count. Each
// event passed in must hold the field as a string.
std::vector<std::string> Names(const std::vector<nlohmann::json>& events, const char* field) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e[field]);
  return out;
}

TEST(Boot, BarRunsAThousandFramesThenThePlaySceneLoadsItsRoom) {
  auto early = RunSim({"--frames", "1000", "--trace", "-"});
  ASSERT_EQ(early.exitCode, 0) << early.stderrText;
  EXPECT_EQ(Names(early.Events("scene"), "name"), std::vector<std::string>{"Boot"});
  EXPECT_TRUE(early.Events("room").empty());

  auto r = RunSim({"--frames", "1003", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto scenes = r.Events("scene");
  ASSERT_EQ(Names(scenes, "name"), (std::vector<std::string>{"Boot", "GamePlay"}));
  EXPECT_EQ(scenes[1]["frame"], 1001) << "1000 waits, one frame each at 60 fps";
  auto rooms = r.Events("room");
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]["path"], "Levels/TutorialRoom1") << "a fresh save starts the tutorial";
}

TEST(Boot, SkipBootStartsInThePlaySceneAtOnce) {
  struct Case {
    std::vector<std::string> extra;
    const char* room;
  } cases[] = {{{}, "Levels/TutorialRoom1"},
               {{"--set-int", "TUT_ROOM_1=1"}, "Levels/Level 1"},
               {{"--set-int", "TUT_ROOM_1=1", "--set-int", "QN_PLAY_LEVEL=9"}, "Levels/Level 9"}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--skip-boot", "--frames", "2", "--trace", "-"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = RunSim(args);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto scenes = r.Events("scene");
    // Skipping the boot still traces two scenes, but GamePlay now comes at frame 0 instead of
    // 1001.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "GamePlay");
    EXPECT_EQ(scenes[1]["frame"], 0);
    EXPECT_EQ(Names(r.Events("room"), "path"), std::vector<std::string>{c.room});
  }
}

TEST(Boot, AModeWhoseRoomIsMissingFailsNamingThePath) {
  // A stealth level no content ships.
  auto r = RunSim({"--skip-boot", "--frames", "2", "--mode", "stealth", "--set-int",
                   "Level_Stealth=999", "--trace", "-"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.stderrText.find("LevelStealth/Level 999"), std::string::npos) << r.stderrText;
  // The room event carries the requested path even though the run fails, and no other room is
  // traced in its place.
  EXPECT_EQ(Names(r.Events("room"), "path"), std::vector<std::string>{"LevelStealth/Level 999"});
}

}  // namespace
