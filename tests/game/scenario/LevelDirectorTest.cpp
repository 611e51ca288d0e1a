// The level director in the real frame loop: the test play scene of tests/game/content with
// its room swapped for Levels/Test/StealthRoom (the hero room plus a stealth boss at
// (1.5, 8.8)). Room anchors: Min −1, Bottom 4.1, Top 4.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

const std::filesystem::path kTestContent =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/content");

std::vector<json> Probes(const SimResult& r, const std::string& name) {
  std::vector<json> out;
  for (const json& e : r.Events("probe"))
    if (e["name"] == name) out.push_back(e);
  return out;
}

float At(const json& e, int axis) { return e["pos"][axis].get<float>(); }

// Each test gets a fresh fixture, so SetUp writes a new patched scene before every run.
class StealthRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(kTestContent / "Scenes/GamePlay.json");
    json scene = json::parse(in);
    bool swapped = false;
    for (json& o : scene["objects"]) {
      // The default "" lets objects without a name pass through the loop instead of throwing.
      if (o.value("name", "") == "Room") {
        o["template"] = "Levels/Test/StealthRoom";
        swapped = true;
      }
    }
    // A fatal failure here also skips the test body; otherwise a renamed object would leave the
    // run in a room without the boss.
    ASSERT_TRUE(swapped);
    dir.Write("Scenes/GamePlay.json", scene.dump());
  }
  SimResult Run(const std::vector<std::string>& extra) {
    // The patched folder comes before the test content so that its scene is the one found, while
    // everything else still loads from the second folder.
    std::vector<std::string> args = {
        "--skip-boot", "--content", dir.path().string(), "--content", kTestContent.string(),
        "--seconds",   "3.5",       "--trace",           "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunSim(args);
  }
  testsupport::TempDir dir;
};

TEST_F(StealthRoom, TheOpeningShowsTheBossThenHandsTheRigBackToTheFollow) {
  SimResult r = Run({"--mode", "stealth"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto rig = Probes(r, "CameraRig");
  auto hero = Probes(r, "Player");
  // Also guards the front() and back() calls below, which need a non-empty list.
  ASSERT_GE(rig.size(), 30u) << r.stdoutText;
  EXPECT_FLOAT_EQ(At(rig.front(), 0), 1.5f) << "the rig starts under the boss";
  EXPECT_LT(At(rig.front(), 1), 8.8f);
  float highest = -1e9f;
  for (const json& p : rig) {
    // Only the opening counts towards the peak; later samples belong to the way back and the
    // follow.
    if (p["t"].get<double>() < 1.9) highest = std::max(highest, At(p, 1));
  }
  EXPECT_NEAR(highest, 8.8f + 3, 1e-3) << "and rises to 3 above it";

  const float heroY = At(hero.back(), 1);
  // The follow height between the Min and Bottom anchors, valid for a hero at −1 to 4.1: at 0.8 it
  // gives 6.15 − 1.57, about 4.58.
  const float follow = heroY + 5.35f - 4.45f * (heroY + 1) / 5.1f;
  EXPECT_FLOAT_EQ(At(rig.back(), 0), 0) << "back over the hero after 2.9 s";
  EXPECT_NEAR(At(rig.back(), 1), follow, 1e-3) << "the follow has taken over";
}

TEST_F(StealthRoom, OutsideTheStealthModeTheBossGetsNoOpening) {
  SimResult r = Run({});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  for (const json& p : Probes(r, "CameraRig")) {
    EXPECT_FLOAT_EQ(At(p, 0), 0) << "at " << p["t"];
    // The limit lies between the follow height of a hero on the floor, about 4.58, and the boss at
    // 8.8, so a rise to the boss would break it.
    EXPECT_LT(At(p, 1), 6) << "at " << p["t"];
  }
}

}  // namespace
