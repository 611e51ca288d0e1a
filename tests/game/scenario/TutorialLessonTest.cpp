// A first-time player in each tutorial room on the shipped play scene: PLAY shows the lesson,
// whose demonstration loops in the mini screen without touching the room; the first tap
// starts the room; the lesson's move wins it; the end-of-tutorial panel follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShippedPlay.h"

using nlohmann::json;
using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;

namespace {

constexpr double kPlayAt = 0.5;
constexpr double kTapAt = 8.0;  // after the demonstration's first loop
constexpr double kContinueAt = 14.0;
const char* kContinue = "Canvas/ResultScreen/endTutObj/Card/btnNext";

// The room's committed winning script, its first press moved to `at`.
std::vector<json> RoomScriptAt(const std::string& file, double at) {
  std::vector<json> steps = shippedplay::PlayRoom(file, 0);
  steps.erase(steps.begin());  // its PLAY click
  const double first = steps.front()["t"].get<double>();
  for (json& s : steps) s["t"] = s["t"].get<double>() - first + at;
  return steps;
}

std::vector<double> TimesOf(const testsupport::SimResult& r, const std::string& what) {
  std::vector<double> out;
  for (const json& e : r.Events("tutorial"))
    if (e["what"] == what) out.push_back(e["t"].get<double>());
  return out;
}

TEST(TutorialLesson, AFirstTimePlayerIsShownTheLessonDoesItAndReachesTheEndPanel) {
  struct Case {
    int index;
    std::vector<std::string> keys;
    double loop;  // seconds of one demonstration loop
    const char* campaignRoom;
  } cases[] = {
      {1, {}, 6.0, "Levels/Level 1"},
      {2, {"QN_PLAY_LEVEL=3", "QN_LEVEL=3", "TUT_ROOM_1=1"}, 6.6, "Levels/Level 3"},
      {3, {"QN_PLAY_LEVEL=4", "QN_LEVEL=4", "TUT_ROOM_1=1", "TUT_ROOM_2=1"}, 6.0,
       "Levels/Level 4"},
  };
  for (const Case& c : cases) {
    const std::string tutorial = "TutorialRoom" + std::to_string(c.index);
    SCOPED_TRACE(tutorial);
    std::vector<std::string> extra;
    for (const std::string& k : c.keys) extra.insert(extra.end(), {"--set-int", k});
    testsupport::TempDir save;
    const std::string before = (save.path() / "before.png").string();
    const std::string after = (save.path() / "after.png").string();
    extra.insert(extra.end(), {"--shot", std::to_string(kTapAt - 1) + ":" + before, "--shot",
                               std::to_string(kTapAt + 1.5) + ":" + after});
    auto r = shippedplay::Play(save,
                               {{Click(kPlayAt, "Canvas/HomeScreen/btnPlay")},
                                RoomScriptAt(tutorial + ".jsonl", kTapAt),
                                {Click(kContinueAt, kContinue)}},
                               extra, kContinueAt + 0.5);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    // PLAY shows the lesson; the demonstration restarts from a fresh copy every loop, on
    // scaled time, which nothing slows before the first tap.
    const std::vector<double> play = TimesOf(r, "play"), taps = TimesOf(r, "tap"),
                              loops = TimesOf(r, "loop");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_NEAR(play[0], kPlayAt, 0.05);
    ASSERT_FALSE(loops.empty());
    EXPECT_NEAR(loops[0] - play[0], c.loop, 0.05);
    ASSERT_EQ(taps.size(), 1u) << "only the first tap after PLAY counts";
    EXPECT_NEAR(taps[0], kTapAt, 0.05);

    // Until the tap the room is asleep: its foe neither sees nor attacks, time runs at 1.
    for (const json& e : r.Events("enemy")) {
      if (e["name"].get<std::string>().rfind("Demo", 0) == 0) continue;
      EXPECT_GE(e["t"].get<double>(), kTapAt) << e.dump();
    }
    for (const json& e : r.Events("timescale"))  // (the services' start-up sets it too)
      if (e["t"].get<double>() > kPlayAt)
        EXPECT_GE(e["t"].get<double>(), kTapAt) << "the demonstration never slows the room";
    // The demonstration's own foe falls in every loop, and never counts for the room.
    EXPECT_FALSE(First(r, "enemy", {{"name", "DemoEnemy"}, {"what", "die"}}).is_null());

    int wins = 0, deaths = 0;
    for (const json& e : r.Events("hero")) {
      wins += e["what"] == "win";
      deaths += e["what"] == "die";
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(First(r, "screen", {{"code", "WIN"}, {"show", "end_tutorial"}}).is_null());
    EXPECT_EQ(LastPref(r, "TUT_ROOM_" + std::to_string(c.index)), 1);
    EXPECT_EQ(Field(r, "room", "path"),
              (std::vector<std::string>{"Levels/" + tutorial, c.campaignRoom}));
    EXPECT_TRUE(std::filesystem::file_size(before) > 0 && std::filesystem::file_size(after) > 0);
  }
}

}  // namespace
