// The dead hero on the shipped play scene: PLAY clicked, a hero who never moves is cut down by
// the sword enemy of tests/game/scenario/rooms/standoff (floor top at y 0, the enemy to his
// right). His body falls as a ragdoll, thrown away from the blow, and lies on the floor for the
// rest of the fail panel instead of hanging where he died.
#include <gtest/gtest.h>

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

const std::filesystem::path kSource = std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");
const std::string kStandoff = (kSource / "rooms" / "standoff").string();
const std::filesystem::path kShippedModels =
    std::filesystem::path(VANTOR_SOURCE_DIR) / "content" / "Player";

constexpr double kFloorTop = 0;

struct Sample {
  double t;
  double x, y;
};

// The shipped skin model with position probes on its hips and head, in a folder searched
// before the content: the model and the room are what a player gets.
std::string ProbedModel(const testsupport::TempDir& dir, int skin) {
  const std::string name = "Player_" + std::to_string(skin);
  std::ifstream in(kShippedModels / (name + ".json"));
  json model = json::parse(in);
  model["components"].push_back(
      {{"$type", "TestPositionTrace"}, {"target", {{"ref", "Body"}}}, {"interval", 0.05}});
  model["components"].push_back(
      {{"$type", "TestPositionTrace"}, {"target", {{"ref", "Body/Head"}}}, {"interval", 0.05}});
  dir.Write("Player/" + name + ".json", model.dump());
  return dir.path().string();
}

std::vector<Sample> Probes(const SimResult& r, const std::string& name) {
  std::vector<Sample> out;
  for (const json& e : r.Events("probe"))
    if (e["name"] == name)
      out.push_back({e["t"].get<double>(), e["pos"][0].get<double>(), e["pos"][1].get<double>()});
  return out;
}

// The last sample at or before `t`.
Sample At(const std::vector<Sample>& samples, double t) {
  Sample last = samples.front();
  for (const Sample& s : samples)
    if (s.t <= t) last = s;
  return last;
}

class DeadHero : public ::testing::TestWithParam<int> {};

TEST_P(DeadHero, FallsAwayFromTheBlowAndLiesOnTheFloorThroughTheFailPanel) {
  const int skin = GetParam();
  testsupport::TempDir dir;
  const std::string probed = ProbedModel(dir, skin);
  const auto script = dir.Write(
      "play.jsonl", json{{"t", 0.5}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() + "\n");
  SimResult r = RunSim({"--skip-boot", "--content", probed, "--content", kStandoff, "--set-int",
                        "QN_PLAY_LEVEL=2", "--set-int", "QN_LEVEL=2", "--set-int",
                        "QN_SKIN_PLAYER=" + std::to_string(skin), "--set-string",
                        "QN_WARDROBE=1," + std::to_string(skin), "--script", script.string(),
                        "--save-dir", (dir.path() / "save").string(), "--seconds", "7", "--seed",
                        "1", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  double dieAt = -1, failAt = -1;
  for (const json& e : r.Events("hero"))
    if (e["what"] == "die" && dieAt < 0) dieAt = e["t"].get<double>();
  for (const json& e : r.Events("screen"))
    if (e["code"] == "LOSE" && failAt < 0) failAt = e["t"].get<double>();
  ASSERT_GT(dieAt, 0) << "the sword enemy kills the standing hero";
  ASSERT_GT(failAt, dieAt) << r.stdoutText;

  const std::vector<Sample> hips = Probes(r, "Body"), head = Probes(r, "Head");
  ASSERT_FALSE(hips.empty()) << r.stdoutText;
  ASSERT_FALSE(head.empty());
  const Sample struck = At(hips, dieAt), settled = At(hips, failAt);
  for (double t = failAt; t <= 7; t += 0.5) {
    const Sample h = At(hips, t), top = At(head, t);
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_GT(h.y, kFloorTop) << "the body stays on the floor, not in it";
    EXPECT_LT(h.y, kFloorTop + 0.5) << "the hips are down on the floor";
    EXPECT_LT(top.y, kFloorTop + 0.9) << "the neck is down too: the body lies, at most slumped";
    EXPECT_LT(h.x, struck.x) << "the blow from the right throws the body to the left";
    EXPECT_NEAR(h.x, settled.x, 0.1) << "and there it lies still";
    EXPECT_NEAR(h.y, settled.y, 0.1);
  }
}

// The default skin, one with gear on the back and the two-material torso.
INSTANTIATE_TEST_SUITE_P(Skins, DeadHero, ::testing::Values(1, 9, 14));

}  // namespace
