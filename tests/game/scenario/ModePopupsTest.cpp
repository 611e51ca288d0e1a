// The wins that open the Christmas mode (after level 5) and the stealth mode (after level 7),
// on the shipped play scene: each popup announces its mode; the Christmas one leads to its
// level select, and once the stealth one is closed PLAY is the next tap as after any other win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"

using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::PlayRoom;

namespace {

TEST(ModePopups, TheWinThatOpensTheStealthModeAnnouncesItAndPlayFollowsOnceItIsClosed) {
  struct Case {
    int level;
    double collectAt;  // the win panel is up about 0.8 s before
    const char* popupClose;  // the mode's popup, closed before PLAY
  } cases[] = {{7, 9.0, "Canvas/StealthPopup/Panel/btnClose"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const double playAgainAt = c.collectAt + 2.0;  // the coins fly for about a second first
    const std::string level = std::to_string(c.level);
    testsupport::TempDir save;
    std::vector<nlohmann::json> clicks = {Click(c.collectAt, "Canvas/ResultScreen/winObj/Card/btnNo")};
    clicks.push_back(Click(playAgainAt - 0.3, c.popupClose));
    clicks.push_back(Click(playAgainAt, "Canvas/HomeScreen/btnPlay"));
    auto r = shippedplay::Play(
        save, {PlayRoom("Level" + level + ".jsonl", 0.5), clicks},
        {"--set-int", "TUT_ROOM_1=1", "--set-int", "TUT_ROOM_2=1", "--set-int", "TUT_ROOM_3=1",
         "--set-int", "QN_LEVEL=" + level, "--set-int", "QN_PLAY_LEVEL=" + level},
        playAgainAt + 0.5);
    EXPECT_EQ(r.exitCode, 0) << "PLAY was covered: " << r.stderrText;
    if (r.exitCode != 0) continue;
    EXPECT_EQ(Field(r, "screen", "code"),
              (std::vector<std::string>{"HOME", "GAME", "WIN", "HOME", "GAME"}));
    EXPECT_TRUE(First(r, "pref", {{"key", "CLICK_XMAS"}}).is_null())
        << "no Christmas badge is promised either";
  }
}

TEST(ModePopups, TheWinThatOpensTheChristmasModeAnnouncesItAndLeadsToItsRooms) {
  const double collectAt = 11.5, popupPlayAt = 13.5;
  testsupport::TempDir save;
  auto r = shippedplay::Play(
      save,
      {PlayRoom("Level5.jsonl", 0.5),
       {Click(collectAt, "Canvas/ResultScreen/winObj/Card/btnNo"),
        Click(popupPlayAt, "Canvas/XmasPopup/Panel/btnPlay"),
        Click(popupPlayAt + 0.5, "Canvas/SelectLevelScreen/Scroll/Content/Level1/Open/btnPlay")}},
      {"--set-int", "TUT_ROOM_1=1", "--set-int", "TUT_ROOM_2=1", "--set-int", "TUT_ROOM_3=1",
       "--set-int", "QN_LEVEL=5", "--set-int", "QN_PLAY_LEVEL=5"},
      popupPlayAt + 1.0);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(shippedplay::LastPref(r, "CLICK_XMAS"), 0)
      << "the popup sets the badge, the level select clears it";
  EXPECT_FALSE(First(r, "pref", {{"key", "CLICK_XMAS"}, {"value", 1}}).is_null());
  EXPECT_EQ(Field(r, "room", "path"),
            (std::vector<std::string>{"Levels/Level 5", "Levels/Level 6", "LevelsXmas/Level 1"}));
}

}  // namespace
