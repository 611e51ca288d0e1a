// The hero as a player meets it: the shipped play scene and rooms, PLAY clicked on the home
// screen, then presses, drags and releases. Room 1: floor top at y 0 with the hero at
// (−2, 0.8), walls at x ±3.2, the ceiling's line at 10.5, a foe on the floor to the right and
// one on a ledge in the middle.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;
using testsupport::RunSim;
using testsupport::SimResult;

namespace {

struct Aim {
  double t;
  int dx, dy;  // the drag from the press, in pixels (y up)
  double releaseAt;
};

std::string Line(const json& action) { return action.dump() + "\n"; }

std::string Script(const std::vector<Aim>& aims) {
  std::string s = Line({{"t", 1.0}, {"click", "Canvas/HomeScreen/btnPlay"}});
  for (const Aim& a : aims) {
    s += Line({{"t", a.t}, {"press", {270, 480}}});
    if (a.dx != 0 || a.dy != 0) {
      s += Line({{"t", a.t + 0.1}, {"move", {270 + a.dx / 2, 480 + a.dy / 2}}});
      s += Line({{"t", a.t + 0.2}, {"move", {270 + a.dx, 480 + a.dy}}});
    }
    s += Line({{"t", a.releaseAt}, {"release", true}});
  }
  return s;
}

// A tap: pressed and let go at once, without moving.
Aim Tap(double t) { return {t, 0, 0, t + 0.05}; }

SimResult Play(int level, const std::vector<Aim>& aims, double seconds) {
  testsupport::TempDir dir;
  const auto script = dir.Write("script.jsonl", Script(aims));
  const std::string lv = std::to_string(level);
  return RunSim({"--skip-boot", "--set-int", "TUT_ROOM_1=1", "--set-int", "TUT_ROOM_2=1",
                 "--set-int", "TUT_ROOM_3=1", "--set-int", "QN_LEVEL=" + lv, "--set-int",
                 "QN_PLAY_LEVEL=" + lv, "--save-dir", dir.path().string(), "--seconds",
                 std::to_string(seconds), "--seed", "1", "--script", script.string(), "--trace",
                 "-"});
}

std::vector<json> HeroEvents(const SimResult& r, const std::string& what) {
  std::vector<json> out;
  for (const json& e : r.Events("hero"))
    if (e["what"] == what) out.push_back(e);
  return out;
}

// The hero model's animator states ("Player_" + skin), in order.
std::vector<json> HeroPoses(const SimResult& r) {
  std::vector<json> out;
  for (const json& e : r.Events("anim.state"))
    if (e["object"].get<std::string>().rfind("Player_", 0) == 0) out.push_back(e);
  return out;
}

bool IsRestPose(const std::string& state) {
  return state.find("Idle") != std::string::npos || state.find("Rebounce") != std::string::npos;
}

double T(const json& e) { return e["t"].get<double>(); }

// Room 1's way round: floor → left wall → right wall → ceiling → right wall.
const Aim kToLeftWall{2.0, -60, 100, 2.4};
const Aim kAcrossToRightWall{3.5, 100, 20, 3.9};
const Aim kUpToCeiling{5.0, -60, 100, 5.4};
const Aim kDownToRightWall{6.5, 100, -60, 6.9};

TEST(HeroPlay, AMoveFromEachSurfaceShowsItsSwingPoseUntilItEnds) {
  struct Case {
    const char* what;
    std::vector<Aim> aims;  // the last one is the move looked at
    const char* kind;
  } cases[] = {
      {"a flight from the floor", {kToLeftWall}, "fly"},
      {"a flight from a wall", {kToLeftWall, kAcrossToRightWall}, "fly"},
      {"a slide up a wall", {kToLeftWall, {3.5, -5, 100, 3.9}}, "slide"},
      {"a flight from the ceiling",
       {kToLeftWall, kAcrossToRightWall, kUpToCeiling, kDownToRightWall},
       "fly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimResult r = Play(1, c.aims, c.aims.back().releaseAt + 1.2);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto moves = HeroEvents(r, "move");
    ASSERT_EQ(moves.size(), c.aims.size()) << r.stdoutText;
    EXPECT_EQ(moves.back()["kind"], c.kind);

    // From the release to the rest pose at its end: the swing, never an aim pose.
    std::vector<std::string> during;
    for (const json& p : HeroPoses(r)) {
      if (T(p) < c.aims.back().releaseAt) continue;
      const std::string state = p["state"];
      if (IsRestPose(state)) break;
      during.push_back(state);
    }
    ASSERT_FALSE(during.empty()) << r.stdoutText;
    for (const std::string& state : during)
      EXPECT_EQ(state.rfind("Swing_0", 0), 0u) << state << " during the move";
  }
}

TEST(HeroPlay, ATapDuringAFlightDropsTheHeroToTheFloorInsteadOfHangingInTheAir) {
  // The tap comes while the hero flies to the left wall; below it lies the floor it left.
  SimResult r = Play(1, {kToLeftWall, Tap(2.5)}, 5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<json> landsAfterTap;
  for (const json& e : HeroEvents(r, "land"))
    if (T(e) > 2.55) landsAfterTap.push_back(e);
  ASSERT_EQ(landsAfterTap.size(), 1u) << r.stdoutText;
  EXPECT_EQ(landsAfterTap[0]["state"], "GROUND");
  EXPECT_NEAR(landsAfterTap[0]["pos"][1].get<float>(), 0.8f, 0.01f) << "on the floor";

  int airRests = 0;
  for (const json& e : r.Events("anim.trigger"))
    if (e["trigger"] == "idle4" && T(e) > T(landsAfterTap[0])) ++airRests;
  EXPECT_EQ(airRests, 0) << "no airborne rest pose once down";
  std::string last;
  for (const json& p : HeroPoses(r)) last = p["state"];
  EXPECT_TRUE(last == "Ground_Idle" || last == "Ground_Rebounce") << last;
}

TEST(HeroPlay, ATapOnTheFloorKeepsTheFloorPoseAndTheNextSlideRunsAlongIt) {
  // Onto the left wall, down to the floor (which the hero then stands on), a tap (which aims
  // level, at a wall), then a slide to the right along the floor.
  const Aim downToFloor{3.5, 50, -100, 3.9};
  SimResult r = Play(1, {kToLeftWall, downToFloor, Tap(5.0), {6.0, 60, -100, 6.4}}, 7.5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto lands = HeroEvents(r, "land");
  ASSERT_GE(lands.size(), 2u) << r.stdoutText;
  ASSERT_EQ(lands[1]["state"], "GROUND") << r.stdoutText;

  for (const json& p : HeroPoses(r)) {
    if (T(p) < 5.0 || T(p) >= 6.0) continue;
    // The tap's press shows the floor's aim pose, its release the floor's rest pose.
    EXPECT_NE(p["state"].get<std::string>().find("Ground"), std::string::npos)
        << p["state"] << " after the tap, on the floor";
  }
  auto moves = HeroEvents(r, "move");
  ASSERT_EQ(moves.size(), 3u) << r.stdoutText;
  EXPECT_EQ(moves[2]["kind"], "slide");
  EXPECT_GT(moves[2]["duration"].get<float>(), 0.02f) << "a slide that goes somewhere";
}

TEST(HeroPlay, AKillShakesTheMainCameraWhichThenComesBackToRest) {
  // Straight at the foe on the floor to the right.
  SimResult r = Play(1, {{2.0, 100, -10, 2.4}}, 5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  double diedAt = -1;
  for (const json& e : r.Events("enemy"))
    if (e["what"] == "die" && diedAt < 0) diedAt = T(e);
  ASSERT_GE(diedAt, 0) << r.stdoutText;

  auto camera = r.Events("camera");
  ASSERT_GE(camera.size(), 2u) << r.stdoutText;
  EXPECT_NEAR(T(camera.front()), diedAt, 1.5 / 60) << "the shake starts with the kill";
  EXPECT_EQ(camera.back()["what"], "rest");
  EXPECT_EQ(camera.back()["pos"], json::array({0, 0, 0})) << "home under the rig";
  std::set<std::string> positions;
  for (const json& e : camera) {
    EXPECT_EQ(e["object"], "Main Camera") << "the scene's own camera is shaken";
    if (e["what"] == "shake") positions.insert(e["pos"].dump());
  }
  EXPECT_GT(positions.size(), 3u) << "it jitters";
  EXPECT_LT(T(camera.back()) - diedAt, 2.0);
}

TEST(HeroPlay, ACorpseNoLongerMeetsTheHeroSoEachStrikeSoundsOnce) {
  // Room 9: the hero flies along the bridge through two foes, whose bodies fall down the right
  // wall it then clings to, and drops from there onto the sword foe on the floor below. Solid
  // bodies struck it again and again, and knocked it off the wall before its second aim.
  SimResult r = Play(9, {{2.0, 100, 0, 2.4}, {3.5, -40, -100, 3.9}}, 6);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::map<std::string, int> hits;
  std::set<std::string> dead;
  for (const json& e : r.Events("enemy")) {
    const std::string name = e["name"];
    if (e["what"] == "hit") {
      EXPECT_EQ(dead.count(name), 0u) << name << " struck again after its death";
      ++hits[name];
    }
    if (e["what"] == "die") dead.insert(name);
  }
  EXPECT_EQ(dead.size(), 3u) << r.stdoutText;
  int attacks = 0;
  for (const json& e : r.Events("sound")) attacks += e["name"] == "Attack" ? 1 : 0;
  EXPECT_EQ(attacks, static_cast<int>(dead.size())) << "one strike sound per kill";
}

}  // namespace
