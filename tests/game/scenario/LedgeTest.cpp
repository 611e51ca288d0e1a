// Ledges on the shipped play scene: a ledge has a "Ground" top and a "Celing" underside, so a
// shot at its underside leaves the hero clinging under it (a ledge that was all "Ground" left
// the hero hovering there in a floor pose).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

TEST(Ledge, AShotAtItsUndersideLeavesTheHeroClingingUnderIt) {
  testsupport::TempDir dir;
  // Tutorial room 2: the hero on the floor at x −1.5, a ledge at x 2.2 whose underside is at
  // y 4.25; PLAY, then a shot up and to the right that meets the underside.
  const auto script = dir.Write("ledge.jsonl",
                                R"({"t": 0.5, "click": "Canvas/HomeScreen/btnPlay"}
{"t": 1.5, "press": [270, 480]}
{"t": 1.6, "move": [303, 530]}
{"t": 1.7, "move": [336, 580]}
{"t": 1.9, "release": true}
)");
  SimResult r = RunSim({"--skip-boot", "--seconds", "3", "--seed", "1", "--set-int",
                        "QN_PLAY_LEVEL=3", "--save-dir", (dir.path() / "save").string(), "--script",
                        script.string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Events("room").at(0)["path"], "Levels/TutorialRoom2");

  json landing;
  for (const json& e : r.Events("hero"))
    if (e["what"] == "land") {
      landing = e;
      break;
    }
  ASSERT_FALSE(landing.is_null()) << r.stdoutText;
  EXPECT_EQ(landing["state"], "CELING") << landing;
  // Clinging hangs the hero 1.2 below the underside's line.
  EXPECT_NEAR(landing["pos"][1].get<float>(), 4.25f - 1.2f, 1e-3) << landing;
  const float x = landing["pos"][0].get<float>();
  EXPECT_TRUE(x >= 1.2f && x <= 3.2f) << "under the ledge, which spans x 1.2 to 3.2: " << x;
}

}  // namespace
