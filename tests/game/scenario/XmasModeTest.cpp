// The Christmas mode on the shipped play scene: each of the twenty rooms won by its committed
// script through PLAY, the stars its hit points leave, a loss to a stronger foe, and the way in
// from the home screen through the level select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"

using nlohmann::json;
using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;

namespace {

// Seconds into the run at which the room scripts click PLAY.
constexpr double kPlayAt = 0.5;

// Every call plays on a new save folder, so stars or levels stored by one room can't reach the
// next. The room is picked by the Level_Xmas_Play key, not by clicks in the level select.
testsupport::SimResult PlayXmasRoom(int level, const std::string& script, double seconds) {
  testsupport::TempDir save;
  return shippedplay::Play(save, {shippedplay::PlayRoom("xmas/" + script, kPlayAt)},
                           {"--mode", "special", "--set-int",
                            "Level_Xmas_Play=" + std::to_string(level)},
                           seconds);
}

// The hit points reported with each hit, in the order of the trace. An empty result means the hero
// was never hit.
std::vector<int> HitPoints(const testsupport::SimResult& r) {
  std::vector<int> hp;
  for (const json& e : r.Events("hero"))
    if (e["what"] == "hit") hp.push_back(e["hp"].get<int>());
  return hp;
}

int Count(const testsupport::SimResult& r, const std::string& ev, const std::string& what) {
  int n = 0;
  for (const json& e : r.Events(ev)) n += e["what"] == what;
  return n;
}

// A win counts here only if the hero is never hit, which is what leaves all three stars.
TEST(XmasMode, EachRoomIsWonByItsScriptWithThreeStars) {
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("LevelsXmas/Level " + std::to_string(level));
    auto r = PlayXmasRoom(level, "LevelXmas" + std::to_string(level) + ".jsonl", 7);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The list must hold exactly this one path, so a campaign room loaded on the way would fail
    // the test.
    EXPECT_EQ(Field(r, "room", "path"),
              std::vector<std::string>{"LevelsXmas/Level " + std::to_string(level)});
    EXPECT_FALSE(First(r, "screen", {{"code", "WIN"}, {"show", "win_xmas"}}).is_null())
        << r.stdoutText;
    EXPECT_EQ(LastPref(r, "Xmas_Star_" + std::to_string(level)), 3);
    EXPECT_EQ(Count(r, "hero", "die"), 0);
    EXPECT_TRUE(HitPoints(r).empty());
    // Every kill pays the hero: its score only grows.
    int last = -1;
    for (const json& e : r.Events("hero")) {
      if (e["what"] != "score") continue;
      // Starting from -1 lets a first score of 0 pass. The comparison is strict, so 0, 5, 5 fails
      // at the second 5.
      EXPECT_GT(e["score"].get<int>(), last);
      last = e["score"].get<int>();
    }
    // Also fails when no score event came at all, since last is then still -1.
    EXPECT_GT(last, 0) << "the hero gained the foes' scores";
  }
}

// The bombs knock the hero down twice; the third is fatal. What is left is the stars.
TEST(XmasMode, ExplosionsCostHitPointsAndStars) {
  struct Case {
    const char* script;
    // Hit points after each hit. The last one equals the stars expected: {2} leaves 2 stars, {2,
    // 1} leaves 1.
    std::vector<int> hp;
    int stars;
  } cases[] = {{"LevelXmas10Bombed2.jsonl", {2}, 2}, {"LevelXmas10Bombed1.jsonl", {2, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = PlayXmasRoom(10, c.script, 9);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(HitPoints(r), c.hp);
    EXPECT_EQ(Count(r, "hero", "die"), 0);
    EXPECT_FALSE(First(r, "screen", {{"code", "WIN"}, {"show", "win_xmas"}}).is_null());
    EXPECT_EQ(LastPref(r, "Xmas_Star_10"), c.stars);
  }
}

TEST(XmasMode, AHeroThatSkipsTheCandyIsCutDownByTheStrongerFoe) {
  auto r = PlayXmasRoom(2, "LevelXmas2Weaker.jsonl", 9);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const json attack = First(r, "enemy", {{"what", "attack"}, {"name", "Enemy1"}});
  const json death = First(r, "hero", {{"what", "die"}});
  // Both events must exist before their times are read below.
  ASSERT_FALSE(attack.is_null());
  ASSERT_FALSE(death.is_null());
  // Equal times are allowed, as the blow may land on the frame the attack is reported.
  EXPECT_LE(attack["t"].get<double>(), death["t"].get<double>());
  // No name is given, so the death of any enemy in the room fails this.
  EXPECT_TRUE(First(r, "enemy", {{"what", "die"}}).is_null()) << "the stronger foe survives";
  EXPECT_FALSE(First(r, "screen", {{"code", "LOSE"}}).is_null());
  // A lost room must store no star value at all, not even a zero.
  EXPECT_TRUE(LastPref(r, "Xmas_Star_2").is_null());
}

// No --mode is given here: the run starts in the campaign, and the clicks alone must bring up the
// Christmas room. The keys mark the three tutorials as done and set play level 6.
TEST(XmasMode, TheHomeScreensChristmasButtonLeadsThroughTheLevelSelectToTheRoom) {
  testsupport::TempDir save;
  auto r = shippedplay::Play(
      save,
      {{Click(0.5, "Canvas/HomeScreen/btnSpecialMode"),
        Click(1.0, "Canvas/SelectLevelScreen/Scroll/Content/Level1/Open/btnPlay")}},
      {"--set-int", "QN_LEVEL=6", "--set-int", "QN_PLAY_LEVEL=6", "--set-int", "TUT_ROOM_1=1",
       "--set-int", "TUT_ROOM_2=1", "--set-int", "TUT_ROOM_3=1"},
      2);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Level 6 is loaded first, from the save keys; the Christmas room follows after the second
  // click.
  EXPECT_EQ(Field(r, "room", "path"),
            (std::vector<std::string>{"Levels/Level 6", "LevelsXmas/Level 1"}));
  // The click on Level1 must also store the level, under the same key that PlayXmasRoom sets by
  // hand.
  EXPECT_EQ(LastPref(r, "Level_Xmas_Play"), 1);
}

}  // namespace
