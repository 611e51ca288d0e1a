// A bomb thrower in a campaign room, played through the shipped play scene: the hero stands
// still after PLAY, the thrower sees him and throws, and the bomb kills him.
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

}  // namespace
