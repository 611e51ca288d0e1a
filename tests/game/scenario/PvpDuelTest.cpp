// The duel through `vantor sim` on the shipped play scene: the home screen's duel button, the
// search, then a win and a loss (scripts under tests/game/scenario/pvp/, written by
// tools/duelplan/plan_duel.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario/pvp");
constexpr double kPreAttack = 0.6;  // the shipped tuning's TimeBotPreAttack
// One frame at 60 fps, the tolerance for events that may land on neighbouring frames.
constexpr double kFrame = 1.0 / 60;

// A save past room 9 with its tutorial done: the home screen shows the duel button.
SimResult Duel(const std::string& script, double seconds,
               const std::vector<std::string>& extra = {}) {
  // Each call gets its own save directory, so the duel count and the money start afresh and no run
  // sees what an earlier one stored.
  testsupport::TempDir save;
  // The clock and the seed are fixed so that a run repeats exactly; the scripts' timed steps and
  // the trace comparison at the end rely on that.
  std::vector<std::string> args = {
      "--skip-boot", "--save-dir", save.path().string(), "--set-int", "QN_LEVEL=10",
      "--set-int", "QN_PLAY_LEVEL=9", "--set-int", "TUT_ROOM_1=1", "--clock",
      "2026-03-10T12:00:00", "--seed", "1", "--script", (kScripts / script).string(),
      "--seconds", std::to_string(seconds), "--trace", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunSim(args);
}

std::vector<std::string> Screens(const SimResult& r) {
  std::vector<std::string> out;
  for (const json& e : r.Events("screen")) out.push_back(e["code"]);
  return out;
}

double FirstTime(const SimResult& r, const std::string& ev, const std::string& key,
                 const json& value) {
  // The contains check must come first: indexing a const json object with a missing key is
  // undefined.
  for (const json& e : r.Events(ev))
    if (e.contains(key) && e[key] == value) return e["t"].get<double>();
  // Trace times are not negative, so -1 means that no event matched.
  return -1;
}

// Keeps every write in order, repeats included, so a comparison with the result also checks how
// often the key was stored. The values must be integers.
std::vector<int> PrefValues(const SimResult& r, const std::string& key) {
  std::vector<int> out;
  for (const json& e : r.Events("pref"))
    if (e["key"] == key) out.push_back(e["value"].get<int>());
  return out;
}

TEST(PvpDuel, TheDuelButtonOpensTheSearchWhichSpendsOneDuelAndStartsIt) {
  // Nine seconds cover the search: Find at 3.0 s plus at most 4.2 s brings GAME by about 7.2 s.
  SimResult r = Duel("Lose.jsonl", 9);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Screens(r), (std::vector<std::string>{"HOME", "FIND", "GAME"}));
  const double find = FirstTime(r, "screen", "code", "FIND");
  const double game = FirstTime(r, "screen", "code", "GAME");
  EXPECT_GT(find, 1.0) << "after the click on the duel button";
  // Exact equality means both events carry the same time; the check above has already ruled out -1
  // on both sides.
  EXPECT_EQ(FirstTime(r, "room", "path", "Levels/Level Pvp"), find);
  double spent = -1;
  for (const json& e : r.Events("pref"))
    if (e["key"] == "NUMB_PVP" && e["value"] == 2) spent = e["t"].get<double>();
  EXPECT_NEAR(spent, 3.0, kFrame) << "Find spends the duel";
  // Two reveals of 1 to 1.6 s each and a second more.
  EXPECT_GT(game - spent, 3.0 - kFrame);
  // The longest search is 2 x 1.6 + 1 = 4.2 s, the shortest 2 x 1 + 1 = 3 s, each widened by one
  // frame.
  EXPECT_LT(game - spent, 4.2 + kFrame);
  EXPECT_EQ(PrefValues(r, "NUMB_PVP"), (std::vector<int>{3, 2})) << "the day's allowance, then Find";
}

TEST(PvpDuel, TheHerosScriptWinsWhileTheBotsTakeTurns) {
  SimResult r = Duel("Win.jsonl", 23);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::map<std::string, std::vector<int>> hits;
  std::map<std::string, double> died;
  std::vector<json> attacks;
  // One pass in trace order, so when a bot's die event comes up its list holds just the hits
  // traced before it.
  for (const json& e : r.Events("bot")) {
    const std::string name = e["name"];
    if (e["what"] == "hit") hits[name].push_back(e["hp"]);
    if (e["what"] == "die") {
      EXPECT_EQ(hits[name].size(), 3u) << name << " dies after its third hit";
      died[name] = e["t"].get<double>();
    }
    if (e["what"] == "attack") attacks.push_back(e);
  }
  for (const char* bot : {"Bot1", "Bot2"}) {
    EXPECT_EQ(hits[bot], (std::vector<int>{2, 1, 0})) << bot;
    EXPECT_EQ(died.count(bot), 1u) << bot;
  }
  // Both deaths must be present before the lookups below, as operator[] on the map would insert a
  // time of 0 for a missing bot.
  ASSERT_EQ(died.size(), 2u) << r.stdoutText.substr(0, 2000);
  const double firstDeath = std::min(died["Bot1"], died["Bot2"]);
  ASSERT_GE(attacks.size(), 3u);
  for (size_t i = 1; i < attacks.size(); ++i) {
    const double gap = attacks[i]["t"].get<double>() - attacks[i - 1]["t"].get<double>();
    // The small allowance absorbs rounding in the subtraction of two times.
    EXPECT_GE(gap, kPreAttack - 1e-6) << "attack " << i << ": one at a time, a pause apart";
    // Turns can alternate only while both bots stand; after the first death the survivor may
    // attack twice running, so only the pause is checked from then on.
    if (attacks[i]["t"].get<double>() < firstDeath)
      EXPECT_NE(attacks[i]["name"], attacks[i - 1]["name"]) << "attack " << i << " alternates";
  }
  const double win = FirstTime(r, "hero", "what", "win");
  EXPECT_NEAR(win, std::max(died["Bot1"], died["Bot2"]), kFrame) << "the last bot's fall wins";
  const double shown = FirstTime(r, "screen", "code", "WIN");
  EXPECT_GT(shown, win);
  // A single value in the list also shows that the reward was stored once.
  EXPECT_EQ(PrefValues(r, "QB_MONEY"), std::vector<int>{120}) << "the collect button pays 120";
  EXPECT_EQ(Screens(r).back(), "HOME") << "and the campaign's home screen follows";
}

TEST(PvpDuel, AHeroStandingStillLosesAndTheFailScreenFollowsASecondLater) {
  SimResult r = Duel("Lose.jsonl", 17.5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<int> heroHp;
  for (const json& e : r.Events("hero"))
    if (e["what"] == "hit") heroHp.push_back(e["hp"]);
  EXPECT_EQ(heroHp, (std::vector<int>{2, 1, 0}));
  const double died = FirstTime(r, "hero", "what", "die");
  // Rules out the -1 of a missing death, which would spoil the comparisons below.
  ASSERT_GT(died, 0);
  double lastHit = -1;
  for (const json& e : r.Events("hero"))
    if (e["what"] == "hit" && e["hp"] == 0) lastHit = e["t"].get<double>();
  EXPECT_EQ(died, lastHit) << "the third hit is the fall";
  double lose = -1;
  // Not every screen event need have a show field, so value() supplies an empty default. The time
  // kept is that of the last match.
  for (const json& e : r.Events("screen"))
    if (e["code"] == "LOSE" && e.value("show", "") == "fail") lose = e["t"].get<double>();
  EXPECT_NEAR(lose - died, 1.0, kFrame);
  EXPECT_EQ(FirstTime(r, "hero", "what", "win"), -1);
  EXPECT_EQ(PrefValues(r, "QB_MONEY"), std::vector<int>{20}) << "a lost duel pays 20";
}

TEST(PvpDuel, TheSameSeedAndScriptGiveTheSameTrace) {
  // Both runs start from separate empty saves, so only the seed, the clock and the script can
  // shape the trace.
  SimResult a = Duel("Win.jsonl", 20);
  SimResult b = Duel("Win.jsonl", 20);
  ASSERT_EQ(a.exitCode, 0) << a.stderrText;
  // Equal sizes keep the index valid for both traces, and the assert in the loop stops at the
  // first difference instead of reporting each line after it.
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i], b.trace[i]) << "line " << i;
}

}  // namespace
