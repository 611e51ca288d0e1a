// A box in a campaign room, played through the shipped play scene: PLAY clicked, the hero flies
// at the foe behind the box, the box bursts ("Crate") and its coin pays five.
#include <gtest/gtest.h>

#include <string>

#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Campaign room 1 with a box on the floor between the hero and the first foe.
const std::string kBoxContent = VANTOR_SOURCE_DIR "/tests/game/content-props";

TEST(BoxRoom, TheHeroFliesIntoABoxThatBurstsAndPaysFiveCoins) {
  testsupport::TempDir dir;
  const std::string script =
      "{\"t\":0.5,\"click\":\"Canvas/HomeScreen/btnPlay\"}\n"
      "{\"t\":1.5,\"press\":[270,480]}\n{\"t\":1.6,\"move\":[320,480]}\n"
      "{\"t\":1.7,\"move\":[370,480]}\n{\"t\":1.9,\"release\":true}\n";
  testsupport::SimResult r = testsupport::RunSim(
      {"--skip-boot", "--seed", "1", "--content", kBoxContent, "--set-int", "TUT_ROOM_1=1",
       "--set-int", "TUT_ROOM_2=1", "--set-int", "TUT_ROOM_3=1", "--seconds", "4", "--trace", "-",
       "--script", dir.Write("play.jsonl", script).string(), "--save-dir",
       (dir.path() / "save").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int crates = 0;
  for (const json& e : r.Events("sound")) crates += e["name"] == "Crate";
  EXPECT_EQ(crates, 1) << r.stdoutText;
  double slowAt = -1, dieAt = -1;
  for (const json& e : r.Events("timescale"))
    if (slowAt < 0 && e["value"].get<double>() < 0.5) slowAt = e["t"].get<double>();
  for (const json& e : r.Events("enemy"))
    if (dieAt < 0 && e["what"] == "die" && e["name"] == "Enemy1") dieAt = e["t"].get<double>();
  ASSERT_GE(dieAt, 0) << r.stdoutText;
  EXPECT_GE(slowAt, 0);
  EXPECT_LT(slowAt, dieAt) << "time slows before the foe falls";
  int paid = -1;
  for (const json& e : r.Events("pref"))
    if (e["key"] == "QB_MONEY") paid = e["value"].get<int>();
  EXPECT_EQ(paid, 5);
  for (const json& e : r.Events("hero")) EXPECT_NE(e["what"], "die");
}

}  // namespace
