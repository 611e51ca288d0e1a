// The result screen in the real play scene through `vantor sim`: a won room paid and the next
// level loaded, and a death that runs through the fail panel's count-down to a retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kScenario =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");
const std::string kStandoff = (kScenario / "rooms" / "standoff").string();

constexpr double kPlayAt = 0.5;

// The home screen's play button, then a committed room script shifted to start after it.
std::string ScriptFrom(const std::string& room, const std::vector<json>& after) {
  std::ostringstream out;
  out << json{{"t", kPlayAt}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() << "\n";
  // An empty room name leaves just the play click and the steps in after, so the hero gets no
  // scripted moves.
  if (!room.empty()) {
    std::ifstream in(kScenario / "rooms" / room);
    for (std::string line; std::getline(in, line);) {
      // An empty line is not valid JSON and would make the parser throw.
      if (line.empty()) continue;
      json step = json::parse(line);
      // A step at 0 in the room's file plays at 1.0, half a second after the click at 0.5. Steps
      // in after are not shifted: their times count from the start of the run.
      step["t"] = step["t"].get<double>() + 1.0;
      out << step.dump() << "\n";
    }
  }
  for (const json& step : after) out << step.dump() << "\n";
  return out.str();
}

SimResult Play(const std::string& script, std::vector<std::string> extra, double seconds) {
  // The script and the save folder both lie in this directory, so it has to outlive the run below.
  testsupport::TempDir dir;
  std::vector<std::string> args = {"--skip-boot",
                                   "--seed",
                                   "1",
                                   "--trace",
                                   "-",
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--script",
                                   dir.Write("play.jsonl", script).string(),
                                   "--save-dir",
                                   (dir.path() / "save").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunSim(args);
}

// The first event of a kind that matches every given field, or null.
json First(const SimResult& r, const std::string& ev, const json& fields) {
  for (const json& e : r.Events(ev)) {
    bool match = true;
    // The key is tested before it is read, because reading a missing key of a const json object is
    // undefined.
    for (auto& [k, v] : fields.items()) match = match && e.contains(k) && e[k] == v;
    if (match) return e;
  }
  // This turns into a JSON null, so callers check is_null before they read a field.
  return nullptr;
}

TEST(ResultScenario, AWonRoomPaysTheBaseRewardAndLoadsTheNextLevel) {
  const double collectAt = 9.0;
  SimResult r =
      Play(ScriptFrom("Level1.jsonl",
                      {{{"t", collectAt}, {"click", "Canvas/ResultScreen/winObj/Card/btnNo"}}}),
           {"--set-int", "TUT_ROOM_1=1"}, 12);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const json win = First(r, "screen", {{"code", "WIN"}, {"show", "win"}});
  ASSERT_FALSE(win.is_null()) << r.stdoutText;
  // The collect click is sent at a fixed time, so the win panel has to be up before 9 s for it to
  // land.
  EXPECT_LT(win["t"].get<double>(), collectAt);

  // The level is stored on the click and the money only later. The gap between these two events is
  // what the timing check below measures.
  const json level = First(r, "pref", {{"key", "QN_LEVEL"}});
  ASSERT_FALSE(level.is_null());
  EXPECT_EQ(level["value"], 2);
  EXPECT_FALSE(First(r, "pref", {{"key", "QN_PLAY_LEVEL"}, {"value", 2}}).is_null());
  EXPECT_FALSE(First(r, "pref", {{"key", "QN_PROGRESS_SKIN"}, {"value", 1}}).is_null());

  const json paid = First(r, "pref", {{"key", "QB_MONEY"}});
  ASSERT_FALSE(paid.is_null());
  EXPECT_EQ(paid["value"], 90);
  EXPECT_NEAR(paid["t"].get<double>() - level["t"].get<double>(), 1.1, 0.1)
      << "the coins fly for 0.8 s and the pay waits 0.3 s more";

  auto scenes = r.Events("scene");
  ASSERT_GE(scenes.size(), 3u) << "boot, the first room, the next one";
  EXPECT_EQ(scenes.back()["name"], "GamePlay");
  // The next room may load in the frame of the payment but not before it, or the reward would
  // still be pending when the scene changes.
  EXPECT_GE(scenes.back()["frame"].get<int>(), paid["frame"].get<int>());
  auto rooms = r.Events("room");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms.back()["path"], "Levels/Level 2");
}

TEST(ResultScenario, ADeathCountsDownOnTheFailPanelThenRetriesTheRoom) {
  // The room script is left out, and the standoff content is used instead of moves to bring about
  // the death. Both level keys start at 2, so the retry can be told from an advance by the room it
  // loads.
  SimResult r = Play(
      ScriptFrom("", {{{"t", 11.5}, {"click", "Canvas/ResultScreen/loseObj/Card/btnRetry"}}}),
      {"--content", kStandoff, "--set-int", "QN_PLAY_LEVEL=2", "--set-int", "QN_LEVEL=2"}, 12.5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const json fail = First(r, "screen", {{"code", "LOSE"}, {"show", "fail"}});
  ASSERT_FALSE(fail.is_null()) << r.stdoutText;
  const double failAt = fail["t"].get<double>();

  std::vector<double> ticks;
  // Tick times are taken relative to the fail panel, so it doesn't matter when exactly the hero
  // dies.
  for (const json& e : r.Events("sound"))
    if (e["name"] == "Clock") ticks.push_back(e["t"].get<double>() - failAt);
  ASSERT_EQ(ticks.size(), 5u) << r.stdoutText;
  // Ticks are due 0, 1, 2, 3 and 4 s after the panel opens, each within one and a half frames, or
  // 0.025 s.
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], double(i), 1.5 / 60);

  // The retry click only works on the loss panel, which the count-down opened.
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 3u) << r.stdoutText;
  // The last tick comes at 4 s and the loss panel one second later, so a reload before 5 s would
  // have skipped the count.
  EXPECT_GT(scenes.back()["t"].get<double>(), failAt + 5);
  EXPECT_EQ(r.Events("room").back()["path"], "Levels/Level 2");
  // Frame 0 is left out because QN_LEVEL is given at launch; a write in a later frame would mean
  // that the retry changed the level.
  for (const json& e : r.Events("pref"))
    EXPECT_FALSE(e["key"] == "QN_LEVEL" && e["frame"].get<int>() > 0) << "a retry keeps the level";
}

}  // namespace
