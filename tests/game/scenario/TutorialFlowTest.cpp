// Each tutorial room on the shipped play scene, as a newcomer plays it: PLAY, the room won by
// its committed script, the end-of-tutorial panel, and its CONTINUE into the campaign room of
// the same play level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"

using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;
using shippedplay::PlayRoom;
using shippedplay::StoredDuringPlay;

namespace {

constexpr double kContinueAt = 7.0;  // the panel is up about 5.2 s in
const char* kContinue = "Canvas/ResultScreen/endTutObj/Card/btnNext";

TEST(TutorialFlow, ATutorialRoomEndsWithItsPanelThenItsCampaignRoomFollows) {
  struct Case {
    int index;
    std::vector<std::string> keys;  // on a fresh save
    const char* campaignRoom;
  } cases[] = {
      {1, {}, "Levels/Level 1"},
      {2, {"QN_PLAY_LEVEL=3", "QN_LEVEL=3", "TUT_ROOM_1=1"}, "Levels/Level 3"},
      {3, {"QN_PLAY_LEVEL=4", "QN_LEVEL=4", "TUT_ROOM_1=1", "TUT_ROOM_2=1"}, "Levels/Level 4"},
  };
  for (const Case& c : cases) {
    const std::string tutorial = "TutorialRoom" + std::to_string(c.index);
    SCOPED_TRACE(tutorial);
    std::vector<std::string> extra;
    for (const std::string& k : c.keys) extra.insert(extra.end(), {"--set-int", k});
    testsupport::TempDir save;
    auto r = shippedplay::Play(
        save, {PlayRoom(tutorial + ".jsonl", 0.5), {Click(kContinueAt, kContinue)}}, extra,
        kContinueAt + 0.5);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    if (r.exitCode != 0) continue;

    EXPECT_EQ(Field(r, "room", "path"),
              (std::vector<std::string>{"Levels/" + tutorial, c.campaignRoom}));
    EXPECT_EQ(Field(r, "screen", "code"),
              (std::vector<std::string>{"HOME", "GAME", "WIN", "HOME"}));
    EXPECT_FALSE(First(r, "screen", {{"code", "WIN"}, {"show", "end_tutorial"}}).is_null())
        << "the end-of-tutorial panel, not the campaign's win panel";
    EXPECT_FALSE(First(r, "hero", {{"what", "win"}}).is_null());

    const nlohmann::json done = First(r, "pref", {{"key", "TUT_ROOM_" + std::to_string(c.index)}});
    EXPECT_EQ(LastPref(r, "TUT_ROOM_" + std::to_string(c.index)), 1) << "the room is marked done";
    if (!done.is_null()) {
      EXPECT_NEAR(done["t"].get<double>(), kContinueAt, 0.05) << "on CONTINUE";
    }
    // A tutorial pays nothing and moves no level: its campaign room is still to play.
    for (const char* key : {"QB_MONEY", "QN_LEVEL", "QN_PLAY_LEVEL", "QN_LAST_LEVEL"})
      EXPECT_FALSE(StoredDuringPlay(r, key)) << key;
  }
}

}  // namespace
