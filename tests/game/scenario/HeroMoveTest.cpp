// The hero in the test room (content/Levels/Test/HeroRoom, started by tests/game/content):
// floor top at y 0, inner walls at x ±3.2, a pillar riding up and down on the left whose right
// face is at x −1.8 + its rig's travel. The hero starts on the floor at (0, 0.8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
const std::string kTestContent = (kSource.parent_path() / "content").string();
const std::filesystem::path kGameConfig =
    kSource.parent_path().parent_path().parent_path() / "content/Config/GameConfig.json";

constexpr float kRightWallSpot = 3.2f - 0.47f;
constexpr float kPillarSpotFromRig = -2.1f + 0.3f + 0.47f;
constexpr double kFrame = 1.0 / 60;

float Tuning(const char* key) {
  std::ifstream in(kGameConfig);
  return json::parse(in).at(key).get<float>();
}

std::string Line(const json& action) { return action.dump() + "\n"; }

// A press in the middle of the screen, a drag of `dx`, `dy` pixels (y up), a release.
std::string Aim(double t, int dx, int dy, double releaseAt) {
  return Line({{"t", t}, {"press", {270, 480}}}) +
         Line({{"t", t + 0.1}, {"move", {270 + dx / 2, 480 + dy / 2}}}) +
         Line({{"t", t + 0.2}, {"move", {270 + dx, 480 + dy}}}) +
         Line({{"t", releaseAt}, {"release", true}});
}

SimResult Play(const std::string& script, double seconds) {
  testsupport::TempDir dir;
  auto file = dir.Write("script.jsonl", script);
  return RunSim({"--skip-boot", "--content", kTestContent, "--seconds", std::to_string(seconds),
                 "--script", file.string(), "--trace", "-"});
}

std::vector<json> HeroEvents(const SimResult& r, const std::string& what) {
  std::vector<json> out;
  for (const json& e : r.Events("hero"))
    if (e["what"] == what) out.push_back(e);
  return out;
}

// Positions of one traced object, in trace order.
std::vector<json> Probes(const SimResult& r, const std::string& name) {
  std::vector<json> out;
  for (const json& e : r.Events("probe"))
    if (e["name"] == name) out.push_back(e);
  return out;
}

float At(const json& e, int axis) { return e["pos"][axis].get<float>(); }

// The rig height the room's anchors (Min −1, Bottom 4.1, Top 4.5) give for a hero at `y`.
float RigFor(float y) {
  if (y < -1) return y + 5.35f;
  if (y < 4.1f) return y + 5.35f - 4.45f * (y + 1) / 5.1f;
  return std::min(y, 4.5f) + 0.9f;
}

TEST(HeroMove, PressDragAndReleaseFlyTheHeroToTheSurfaceItClingsTo) {
  struct Case {
    const char* what;
    int dx, dy;
    const char* state;
    int axis;  // the coordinate the surface fixes
    float spot;
  } cases[] = {
      {"up and right onto the right wall, 0.47 off its line", 100, 40, "WALL", 0, kRightWallSpot},
      {"straight up under the ceiling, 1.2 below its line", -30, 100, "CELING", 1, 10.5f - 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimResult r = Play(Aim(0.5, c.dx, c.dy, 0.9), 2);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto moves = HeroEvents(r, "move");
    auto lands = HeroEvents(r, "land");
    ASSERT_EQ(moves.size(), 1u) << r.stdoutText;
    EXPECT_EQ(moves[0]["kind"], "fly");
    EXPECT_GE(moves[0]["t"].get<double>(), 0.9) << "nothing moves before the release";
    EXPECT_GT(moves[0]["duration"].get<float>(), 0);
    EXPECT_LE(moves[0]["duration"].get<float>(), Tuning("timeMaxCharacterMove"));
    ASSERT_EQ(lands.size(), 1u) << r.stdoutText;
    EXPECT_EQ(lands[0]["state"], c.state);
    EXPECT_NEAR(At(lands[0], c.axis), c.spot, 1e-3);
    EXPECT_GT(At(lands[0], 1), 0.8f) << "aimed upwards";
    EXPECT_NEAR(At(lands[0], 2), -6.9f, 1e-4);
    EXPECT_GE(lands[0]["t"].get<double>(), moves[0]["t"].get<double>());

    const float heroY = At(Probes(r, "Player").back(), 1);
    EXPECT_NEAR(At(Probes(r, "CameraRig").back(), 1), RigFor(heroY), 1e-3)
        << "the rig has followed the clinging hero";
  }
}

TEST(HeroMove, AReleaseOnTheFloorTheHeroStandsOnSlidesItAlongTheFloor) {
  // To the right wall, down to the floor (which the hero then stands on), then along it.
  SimResult r =
      Play(Aim(0.5, 100, 40, 0.9) + Aim(1.5, -100, -100, 1.9) + Aim(2.5, 100, -100, 2.9), 3.6);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto moves = HeroEvents(r, "move");
  auto lands = HeroEvents(r, "land");
  ASSERT_EQ(moves.size(), 3u) << r.stdoutText;
  ASSERT_GE(lands.size(), 2u) << r.stdoutText;
  EXPECT_EQ(lands[1]["state"], "GROUND");
  EXPECT_NEAR(At(lands[1], 1), 0.8f, 1e-3) << "0.8 above the floor's line";
  EXPECT_EQ(moves[2]["kind"], "slide");
  const float duration = moves[2]["duration"].get<float>();
  EXPECT_GT(duration, 0);
  EXPECT_LE(duration, Tuning("timeMaxCharacterMove"));

  const double slideAt = moves[2]["t"].get<double>();
  json before, after;
  for (const json& p : Probes(r, "Player")) {
    if (p["t"].get<double>() <= slideAt) before = p;
    if (p["t"].get<double>() >= slideAt + duration + 0.1) after = p;
  }
  ASSERT_FALSE(before.is_null() || after.is_null()) << r.stdoutText;
  EXPECT_NEAR(At(after, 0) - At(before, 0), duration * Tuning("speedMoveOnPlane"), 1e-2)
      << "to the right, at the plane speed";
  EXPECT_NEAR(At(after, 1), At(before, 1), 1e-3) << "along the floor, not off it";
}

TEST(HeroMove, APressInTheAirSlowsTimeAndTheWatchdogRestoresItWithinTwoRealSeconds) {
  // The second press comes while the rope of the first release is still on its way: the
  // hero is in flight. The finger then stays down well past two seconds.
  const std::string script = Aim(0.5, 100, 40, 0.9) + Line({{"t", 0.95}, {"press", {270, 480}}}) +
                             Line({{"t", 1.1}, {"move", {220, 500}}}) +
                             Line({{"t", 3.6}, {"release", true}});
  SimResult r = Play(script, 4);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto scales = r.Events("timescale");
  // Time 0 is the boot's consent pause, not slow motion.
  auto slowed = std::find_if(scales.begin(), scales.end(), [](const json& e) {
    return e["value"].get<float>() > 0 && e["value"].get<float>() < 1;
  });
  ASSERT_NE(slowed, scales.end()) << r.stdoutText;
  ASSERT_NE(slowed + 1, scales.end()) << "time never came back: " << r.stdoutText;
  const json& restored = *(slowed + 1);
  EXPECT_NEAR((*slowed)["value"].get<float>(), Tuning("slowingFactor"), 1e-6);
  EXPECT_NEAR((*slowed)["t"].get<double>(), 0.95, 1e-6) << "at the press";
  EXPECT_EQ(restored["value"].get<float>(), 1);
  const double slow = restored["t"].get<double>() - (*slowed)["t"].get<double>();
  EXPECT_LE(slow, 2.0 + kFrame + 1e-6) << "the watchdog, not the release, ends it";
  EXPECT_GE(slow, 2.0 - kFrame);
  EXPECT_LT(restored["t"].get<double>(), 3.6);
}

TEST(HeroMove, TheHeroRidesTheMovingPillarItLandedOn) {
  SimResult r = Play(Aim(0.5, -100, 40, 0.9), 4);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto lands = HeroEvents(r, "land");
  ASSERT_EQ(lands.size(), 1u) << r.stdoutText;
  EXPECT_EQ(lands[0]["state"], "WALL");
  EXPECT_NEAR(At(lands[0], 0), kPillarSpotFromRig, 1e-3) << "on the pillar's right face";

  const double landedAt = lands[0]["t"].get<double>();
  auto hero = Probes(r, "Player");
  auto pillar = Probes(r, "Pillar");
  ASSERT_EQ(hero.size(), pillar.size());
  std::vector<size_t> after;
  for (size_t i = 0; i < hero.size(); ++i)
    if (hero[i]["t"].get<double>() > landedAt + 0.05) after.push_back(i);
  ASSERT_GE(after.size(), 20u) << r.stdoutText;
  const float offset = At(hero[after[0]], 1) - At(pillar[after[0]], 1);
  float lowest = At(pillar[after[0]], 1), highest = lowest;
  for (size_t i : after) {
    EXPECT_NEAR(At(hero[i], 0), kPillarSpotFromRig, 1e-3) << "at " << hero[i]["t"];
    EXPECT_NEAR(At(hero[i], 1) - At(pillar[i], 1), offset, 1e-3) << "at " << hero[i]["t"];
    lowest = std::min(lowest, At(pillar[i], 1));
    highest = std::max(highest, At(pillar[i], 1));
  }
  EXPECT_GT(highest - lowest, 0.5f) << "the pillar did move meanwhile";
}

}  // namespace
