// The boss kinds' rooms played through `vantor sim` beyond the campaign table's win: the goblin
// is beaten with its own bombs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kSource =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");

SimResult PlayRoom(int level, double seconds) {
  testsupport::TempDir save;
  const std::string n = std::to_string(level);
  return RunSim({"--skip-boot", "--content", (kSource.parent_path() / "content-campaign").string(),
                 "--seconds", std::to_string(seconds), "--script",
                 (kSource / "rooms" / ("Level" + n + ".jsonl")).string(), "--seed", "1", "--trace",
                 "-", "--save-dir", save.path().string(), "--set-int", "QN_PLAY_LEVEL=" + n,
                 "--set-int", "QN_LEVEL=" + n, "--set-int", "show_boss=1"});
}

std::vector<double> Times(const SimResult& r, const std::string& ev, const std::string& what) {
  std::vector<double> out;
  for (const json& e : r.Events(ev))
    if (e.value("what", e.value("name", "")) == what) out.push_back(e["t"].get<double>());
  return out;
}

TEST(BossKinds, TheGoblinFallsToItsOwnBombsEachAFifthOfASecondBeforeItsHit) {
  SimResult r = PlayRoom(20, 17.5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<double> hits = Times(r, "boss", "hit");
  const std::vector<double> bangs = Times(r, "sound", "Bomb");
  ASSERT_EQ(hits.size(), 3u) << r.stdoutText;
  for (double hit : hits) {
    SCOPED_TRACE(hit);
    // The pair's first bomb costs the point; the second goes off inside the hit time.
    bool bombed = false;
    for (double b : bangs) bombed |= std::abs(hit - b - 0.2) <= 1.5 / 60;
    EXPECT_TRUE(bombed) << "no bomb 0.2 s before the hit";
  }
  EXPECT_TRUE(Times(r, "hero", "die").empty());
  EXPECT_EQ(Times(r, "hero", "win").size(), 1u);
}

}  // namespace
