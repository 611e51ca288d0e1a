// A hero who never moves, in reach of a sword enemy (tests/game/scenario/rooms/standoff, put in
// place of room 2): the first swing kills him and the fail screen follows three seconds later.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kSource = std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");
const std::string kStandoff = (kSource / "rooms" / "standoff").string();
const std::string kCampaignContent = (kSource.parent_path() / "content-campaign").string();

TEST(CombatStandoff, AStandingHeroIsCutDownAndTheFailScreenFollowsThreeSecondsLater) {
  testsupport::TempDir save;
  SimResult r = RunSim({"--skip-boot", "--content", kStandoff, "--content", kCampaignContent,
                        "--set-int", "QN_PLAY_LEVEL=2", "--save-dir", save.path().string(),
                        "--seconds", "6", "--seed", "1", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  double attackAt = -1, gruntAt = -1;
  int grunts = 0;
  for (const json& e : r.Events("enemy"))
    if (e["what"] == "attack" && attackAt < 0) attackAt = e["t"].get<double>();
  for (const json& e : r.Events("sound")) {
    if (e["name"] != "DeathGrunt") continue;
    ++grunts;
    gruntAt = e["t"].get<double>();
  }
  ASSERT_GE(attackAt, 0) << r.stdoutText;
  ASSERT_EQ(grunts, 1) << r.stdoutText;
  // The blade is live from a quarter to nearly two thirds of the 0.7 s swing.
  EXPECT_GT(gruntAt, attackAt + 0.2);
  EXPECT_LT(gruntAt, attackAt + 0.5);

  std::vector<json> fails;
  for (const json& e : r.Events("screen"))
    if (e["code"] == "LOSE") fails.push_back(e);
  ASSERT_EQ(fails.size(), 1u) << r.stdoutText;
  EXPECT_EQ(fails[0]["show"], "fail");
  EXPECT_NEAR(fails[0]["t"].get<double>() - gruntAt, 3.0, 1.5 / 60);

  int deaths = 0;
  for (const json& e : r.Events("hero")) {
    EXPECT_NE(e["what"], "move") << "the hero never moves";
    deaths += e["what"] == "die" ? 1 : 0;
  }
  EXPECT_EQ(deaths, 1);
}

}  // namespace
