// Throwers in campaign rooms, played through the shipped play scene: a bomb kills a hero who
// stands still, and an axe met in flight goes back and kills its thrower.
#include <gtest/gtest.h>

#include <string>

#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Campaign room 1 with one bomb thrower where its first sword enemy stands.
const std::string kThrowerContent = VANTOR_SOURCE_DIR "/tests/game/content-throwers";

TEST(ThrowerRoom, AStandingHeroIsKilledByABomb) {
  testsupport::TempDir dir;
  testsupport::SimResult r = testsupport::RunSim(
      {"--skip-boot", "--seed", "1", "--content", kThrowerContent, "--set-int", "TUT_ROOM_1=1",
       "--seconds", "4", "--trace", "-", "--script",
       dir.Write("play.jsonl", "{\"t\":0.5,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n").string(),
       "--save-dir", (dir.path() / "save").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  double attackAt = -1, bombAt = -1, gruntAt = -1, dieAt = -1;
  for (const json& e : r.Events("enemy"))
    if (attackAt < 0 && e["what"] == "attack" && e["name"] == "Bomber") attackAt = e["t"].get<double>();
  for (const json& e : r.Events("sound")) {
    if (bombAt < 0 && e["name"] == "Bomb") bombAt = e["t"].get<double>();
    if (gruntAt < 0 && e["name"] == "DeathGrunt") gruntAt = e["t"].get<double>();
  }
  for (const json& e : r.Events("hero"))
    if (dieAt < 0 && e["what"] == "die") dieAt = e["t"].get<double>();
  ASSERT_GE(attackAt, 0) << r.stdoutText;
  EXPECT_GT(bombAt, attackAt) << "the bomb goes off after the throw";
  EXPECT_GE(gruntAt, bombAt);
  EXPECT_GE(dieAt, bombAt);
}

// Room 17: the axe thrower stands behind cover on a low ledge. The hero waits on the floor until
// the axe is on its way, then flies at the cover's face; the axe meets him head-on, flies back
// and kills its thrower, and the hero lands on the ledge untouched.
TEST(ThrowerRoom, AnAxeKnockedBackInFlightKillsItsThrower) {
  testsupport::TempDir dir;
  const std::string script =
      "{\"t\":0.5,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n"
      "{\"t\":2.15,\"press\":[270,480]}\n"
      "{\"t\":2.25,\"move\":[316,500]}\n"
      "{\"t\":2.35,\"move\":[362,519]}\n"
      "{\"t\":2.63,\"release\":true}\n";
  testsupport::SimResult r = testsupport::RunSim(
      {"--skip-boot", "--seed", "1", "--set-int", "QN_PLAY_LEVEL=17", "--seconds", "4", "--trace",
       "-", "--script", dir.Write("play.jsonl", script).string(), "--save-dir",
       (dir.path() / "save").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Events("room").at(0)["path"], "Levels/Level 17");

  int attackFrame = -1, dieFrame = -1, flightFrame = -1;
  for (const json& e : r.Events("enemy")) {
    if (e["name"] != "Thrower1") continue;
    if (attackFrame < 0 && e["what"] == "attack") attackFrame = e["frame"].get<int>();
    if (dieFrame < 0 && e["what"] == "die") dieFrame = e["frame"].get<int>();
  }
  bool heroDied = false;
  for (const json& e : r.Events("hero")) {
    if (flightFrame < 0 && e["what"] == "move") flightFrame = e["frame"].get<int>();
    heroDied = heroDied || e["what"] == "die";
  }
  ASSERT_GE(attackFrame, 0) << r.stdoutText;
  ASSERT_GE(dieFrame, 0) << r.stdoutText;
  EXPECT_GT(flightFrame, attackFrame) << "the hero leaves only once the throw has begun";
  EXPECT_FALSE(heroDied);

  // The axe's return plays "Spike" on the frame the thrower dies; the hero never struck it
  // (his strike plays "Attack").
  bool spikeAtDeath = false, struckByHero = false;
  for (const json& e : r.Events("sound")) {
    const int frame = e["frame"].get<int>();
    if (e["name"] == "Spike" && frame == dieFrame) spikeAtDeath = true;
    if (e["name"] == "Attack" && frame <= dieFrame) struckByHero = true;
  }
  EXPECT_TRUE(spikeAtDeath) << r.stdoutText;
  EXPECT_FALSE(struckByHero) << r.stdoutText;
}

}  // namespace
