// The wins that open the Christmas mode (after level 5) and the stealth mode (after level 7),
// on the shipped play scene: until those modes exist, the home screen that follows opens no
// popup for them, and PLAY is the next tap as after any other win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"

using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::PlayRoom;

namespace {

TEST(ModePopups, AWinThatWouldOpenAMissingModeLeadsStraightBackToPlay) {
  struct Case {
    int level;
    double collectAt;  // the win panel is up about 0.8 s before
  } cases[] = {{5, 11.5}, {7, 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const double playAgainAt = c.collectAt + 2.0;  // the coins fly for about a second first
    const std::string level = std::to_string(c.level);
    testsupport::TempDir save;
    auto r = shippedplay::Play(
        save,
        {PlayRoom("Level" + level + ".jsonl", 0.5),
         {Click(c.collectAt, "Canvas/ResultScreen/winObj/Card/btnNo"),
          Click(playAgainAt, "Canvas/HomeScreen/btnPlay")}},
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

}  // namespace
