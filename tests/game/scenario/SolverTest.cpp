// `vantor solve` on a room it has never seen (tests/game/scenario/solver, not a campaign
// room): it finds a win quickly, the script it writes wins in `vantor sim` with the trace the
// solver's own replay wrote, and the same search gives the same script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunVantor;
using testsupport::SimResult;

namespace {

// VANTOR_SOURCE_DIR is a string literal from the build that joins the literal after it at compile
// time, so the fixtures are found from whatever directory the test runs in.
const std::filesystem::path kTests = std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game");
const std::string kFixture = (kTests / "scenario" / "solver").string();
const std::string kCampaignScene = (kTests / "content-campaign").string();
const std::string kRoom = "Levels/Level 2";
// About two seconds in a plain build; the sanitizers make every frame many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSolveLimit = 120;
#else
constexpr double kSolveLimit = 30;
#endif

// Binary mode keeps the bytes as written, so two scripts can be compared exactly. A file that
// can't be opened gives an empty string, not an error; the callers' checks have to notice it.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One JSON value per line, blank lines skipped. A malformed line makes json::parse throw, which
// ends the test, while empty text simply gives no lines.
std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// What a play did, without the service lines that carry wall-clock times.
std::vector<json> PlayEvents(const std::vector<json>& trace) {
  // An event whose kind is not listed here, or that has no "ev" at all, is dropped from the
  // comparison. A new kind of play event must be added to be compared.
  static const std::set<std::string> kKinds = {"room",  "hero",   "enemy",    "sound",
                                               "screen", "timescale", "pref"};
  std::vector<json> out;
  for (const json& e : trace)
    if (kKinds.count(e.value("ev", ""))) out.push_back(e);
  return out;
}

// What one solver run leaves behind: the process result, the three files it wrote, already read
// back, and how long it took.
struct Solved {
  SimResult run;
  std::string script;
  json report;
  std::vector<json> trace;
  double wallSeconds = 0;
};

// The name sets the output files apart, so one directory can hold several runs: "first" gives
// first.jsonl, first.json and first.trace. The files are read whatever the exit code, so callers
// check run.exitCode before they rely on the rest.
Solved Solve(const testsupport::TempDir& dir, const std::string& name) {
  Solved s;
  const auto start = std::chrono::steady_clock::now();
  s.run = RunVantor({"solve", kRoom, "--content", kFixture, "--content", kCampaignScene,
                     "--out", (dir.path() / (name + ".jsonl")).string(), "--report",
                     (dir.path() / (name + ".json")).string(), "--trace",
                     (dir.path() / (name + ".trace")).string()});
  // Taken before the files are read back, so it covers the solver process from launch to exit and
  // not the parsing here.
  s.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  s.script = Slurp(dir.path() / (name + ".jsonl"));
  // With exceptions off, a missing or broken report becomes a discarded value, for which
  // is_object() is false. The test can then fail with the solver's stderr instead of a parse
  // exception.
  s.report = json::parse(Slurp(dir.path() / (name + ".json")), nullptr, false);
  s.trace = Lines(Slurp(dir.path() / (name + ".trace")));
  return s;
}

TEST(Solver, WinsAnUnseenRoomAndItsScriptWinsTheSameWayInTheSim) {
  testsupport::TempDir dir;
  const Solved first = Solve(dir, "first");
  ASSERT_EQ(first.run.exitCode, 0) << first.run.stderrText;
  EXPECT_LT(first.wallSeconds, kSolveLimit) << "well under a minute";
  std::cout << first.run.stderrText;

  const json& r = first.report;
  // This has to stop the test: the report is read below through a const reference, where indexing
  // a key that isn't there is undefined.
  ASSERT_TRUE(r.is_object()) << first.run.stderrText;
  EXPECT_EQ(r["room"], kRoom);
  EXPECT_TRUE(r["won"].get<bool>());
  EXPECT_EQ(r["foes"], 2);
  EXPECT_GE(r["moves"].get<int>(), 2) << "two foes on two ledges take two moves at least";
  EXPECT_LE(r["moves"].get<int>(), 12);
  // More plays than first moves means the search went on past the opening move.
  EXPECT_GT(r["plays"].get<int>(), r["firstMoves"].get<int>());
  EXPECT_GE(r["firstMoves"].get<int>(), 24);
  EXPECT_LE(r["deadlyFirstMoves"].get<int>(), r["firstMoves"].get<int>());
  EXPECT_NE(first.run.stderrText.find("won in"), std::string::npos);

  // The script is the sim's own format: one press, two moves and a release per move.
  const std::vector<json> steps = Lines(first.script);
  // For a report of 3 moves the script must have 12 lines.
  ASSERT_EQ(steps.size(), 4 * r["moves"].get<size_t>());
  EXPECT_TRUE(steps.front().contains("press"));
  EXPECT_TRUE(steps.back().contains("release"));

  // The sim gets the same two content folders in the same order as the solver, and the play length
  // from the solver's own report, so that both traces cover the same stretch of play.
  std::vector<std::string> args = {"--skip-boot", "--content", kFixture, "--content",
                                   kCampaignScene, "--script",
                                   (dir.path() / "first.jsonl").string(), "--seconds",
                                   std::to_string(r["playSeconds"].get<double>()), "--trace", "-"};
  // Each entry is passed on unchanged as the value of its own --set-int, so the sim starts from
  // the save keys the report names.
  for (const json& key : r["setInts"]) args.insert(args.end(), {"--set-int", key.get<std::string>()});
  const SimResult sim = testsupport::RunSim(args);
  ASSERT_EQ(sim.exitCode, 0) << sim.stderrText;
  int wins = 0, deaths = 0, kills = 0;
  for (const json& e : sim.Events("hero")) {
    wins += e["what"] == "win" ? 1 : 0;
    deaths += e["what"] == "die" ? 1 : 0;
  }
  // Both foes of the report must die, each once.
  for (const json& e : sim.Events("enemy")) kills += e["what"] == "die" ? 1 : 0;
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(kills, 2);
  ASSERT_FALSE(sim.Events("room").empty());
  EXPECT_EQ(sim.Events("room")[0]["path"], kRoom);
  // The vectors are compared element by element, so order, times and every field of the kept
  // events must agree, not just the outcome.
  EXPECT_EQ(PlayEvents(sim.trace), PlayEvents(first.trace))
      << "the solver's replay and the sim's play differ";

  // A second full search under another name, leaving the first run's files in place. The scripts
  // are compared as raw text, so even a change in number formatting would show.
  const Solved again = Solve(dir, "again");
  ASSERT_EQ(again.run.exitCode, 0) << again.run.stderrText;
  EXPECT_EQ(again.script, first.script) << "same seed, same content: the same script";
  // An equal number of plays shows that the search itself took as many tries, which an equal
  // script alone would not.
  EXPECT_EQ(again.report["plays"], r["plays"]);
}

// Each case runs the real command and checks its exit code, a part of its stderr and an empty
// stdout. Arguments that are refused outright end with 2; save keys that load a different room end
// with 4.
TEST(Solver, BadArgumentsAreNamed) {
  struct Case {
    // The complete command line after the program name, subcommand included.
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"solve"}, 2, "which room?"},
      {{"solve", "Levels/Level 71"}, 2, "'Levels/Level 71' is not a room the game loads"},
      {{"solve", "Rooms/Nowhere"}, 2, "'Rooms/Nowhere' is not a room the game loads"},
      {{"solve", kRoom, "--beam", "0"}, 2, "--beam wants an integer from 1 to 100, not '0'"},
      {{"solve", kRoom, "--max-moves"}, 2, "--max-moves needs a value"},
      {{"solve", kRoom, "--script", "x.jsonl"}, 2, "--script is not an option of solve"},
      {{"solve", kRoom, "Levels/Level 3"}, 2, "one room at a time"},
      // The keys given after the room's own pick another room.
      {{"solve", kRoom, "--content", kFixture, "--content", kCampaignScene, "--set-int",
        "QN_PLAY_LEVEL=1"},
       4,
       "the save keys load 'Levels/Level 1', not 'Levels/Level 2'"},
  };
  for (const Case& c : cases) {
    // The last argument labels the case, which for the bare command is "solve" itself.
    SCOPED_TRACE(c.args.back());
    const SimResult r = RunVantor(c.args);
    // The checks in this loop don't stop the test, so one wrong message still lets the remaining
    // cases run.
    EXPECT_EQ(r.exitCode, c.code) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
    EXPECT_TRUE(r.stdoutText.empty()) << "no script for a run that failed";
  }
}

}  // namespace
