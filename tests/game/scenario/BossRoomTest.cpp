// The base boss's room through `vantor sim` on the shipped play scene: won by its committed
// script, the same trace for the same seed, and a hero who stands in the boss's reach struck
// down by its maul.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedPlay.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const std::vector<std::string> kBossRoom = {"--set-int", "QN_PLAY_LEVEL=10", "--set-int",
                                            "QN_LEVEL=10"};
// Room 10 with the hero starting on the floor just in front of the boss.
const std::string kInReachContent = VANTOR_SOURCE_DIR "/tests/game/content-bosses";

// Returns the time of the first matching event, or -1 when there is none, so callers test for
// above 0 to mean it happened and below 0 to mean it did not.
double FirstTime(const testsupport::SimResult& r, const std::string& ev, const std::string& key,
                 const std::string& value) {
  for (const json& e : r.Events(ev))
    if (e.value(key, "") == value) return e["t"].get<double>();
  return -1;
}

testsupport::SimResult PlayRoomTen(const testsupport::TempDir& save) {
  return shippedplay::Play(save, {shippedplay::PlayRoom("Level10.jsonl", 0.5)}, kBossRoom, 11);
}

TEST(BossRoomPlay, RoomTenIsWonOnTheShippedPlayScene) {
  testsupport::TempDir save;
  testsupport::SimResult r = PlayRoomTen(save);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(shippedplay::Field(r, "room", "path"), (std::vector<std::string>{"Levels/Level 10"}));
  std::vector<int> hps;
  for (const json& e : r.Events("boss"))
    if (e["what"] == "hit") hps.push_back(e["hp"].get<int>());
  // Each hit reports the points left after it, so this list means exactly three hits, the last
  // leaving none.
  EXPECT_EQ(hps, (std::vector<int>{2, 1, 0})) << r.stdoutText;
  const double died = FirstTime(r, "boss", "what", "die");
  const double won = FirstTime(r, "hero", "what", "win");
  const double shown = FirstTime(r, "screen", "code", "WIN");
  // Stops here if the boss never died: with died at -1, a win at any time would pass the next
  // check.
  ASSERT_GT(died, 0) << r.stdoutText;
  EXPECT_GT(won, died);
  EXPECT_GT(shown, won);
  // FirstTime sees only the first win, so a second one has to be caught by counting.
  int wins = 0;
  for (const json& e : r.Events("hero")) wins += e["what"] == "win" ? 1 : 0;
  EXPECT_EQ(wins, 1);
  EXPECT_LT(FirstTime(r, "hero", "what", "die"), 0) << "the hero lives through it";
}

TEST(BossRoomPlay, TheSameSeedGivesTheSameTrace) {
  // Events of other kinds are left out of the comparison and may differ between runs.
  static const std::set<std::string> kKinds = {"room", "hero", "boss", "sound", "screen",
                                               "timescale", "vibrate"};
  // Each call uses its own save directory, so the second run cannot start from what the first one
  // saved. The exit code is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  auto play = [] {
    testsupport::TempDir save;
    testsupport::SimResult r = PlayRoomTen(save);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> out;
    for (const json& e : r.trace)
      if (kKinds.count(e.value("ev", ""))) out.push_back(e);
    return out;
  };
  const std::vector<json> first = play();
  // Two empty traces would also be equal, so the first run must have recorded something.
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(first, play());
}

TEST(BossRoomPlay, AHeroStandingInReachIsStruckDown) {
  testsupport::TempDir dir;
  // The script only clicks PLAY and never moves the hero, who stays where the room puts him.
  std::vector<std::string> args = {
      "--skip-boot", "--seed", "1", "--content", kInReachContent, "--seconds", "5", "--trace", "-",
      "--script",
      dir.Write("play.jsonl", "{\"t\":0.5,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n").string(),
      "--save-dir", (dir.path() / "save").string()};
  args.insert(args.end(), kBossRoom.begin(), kBossRoom.end());
  testsupport::SimResult r = testsupport::RunSim(args);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const double seen = FirstTime(r, "boss", "what", "see");
  const double attack = FirstTime(r, "boss", "what", "attack");
  const double grunt = FirstTime(r, "sound", "name", "DeathGrunt");
  const double died = FirstTime(r, "hero", "what", "die");
  ASSERT_GT(seen, 0) << r.stdoutText;
  // A missing attack gives -1 and fails here too, as the difference turns negative.
  EXPECT_NEAR(attack - seen, 2.5, 0.05) << "the shipped charge time";
  EXPECT_GT(grunt, attack) << r.stdoutText;
  EXPECT_GT(died, attack) << "struck by the blow, not by touching";
  // With an attack at 3.1 s, for example, the death must come after 3.1 s and before 4.1 s.
  EXPECT_LT(died, attack + 1) << "within the attack";
}

}  // namespace
