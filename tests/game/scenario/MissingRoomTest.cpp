// A save that asks for a room this build does not ship (level 10, before the later rooms
// exist), on the shipped play scene: every launch plays a room that exists and says so, and a
// win there moves the campaign on as usual.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedPlay.h"

using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;
using shippedplay::PlayRoom;

namespace {

const std::vector<std::string>
    kLevel10 = {"--set-int", "TUT_ROOM_1=1",     "--set-int", "TUT_ROOM_2=1",
                "--set-int", "TUT_ROOM_3=1",     "--set-int", "QN_LEVEL=10",
                "--set-int", "QN_PLAY_LEVEL=10", "--set-int", "QN_LAST_LEVEL=9",
                "--set-int", "QN_RATE=1"};  // no rating popup over the win panel

TEST(MissingRoom, ASaveAtAMissingRoomPlaysOneThatExistsAtEveryLaunchAndMovesOn) {
  for (bool showBoss : {true, false}) {
    SCOPED_TRACE(showBoss ? "boss rooms on" : "boss rooms off");
    std::vector<std::string> args = kLevel10;
    const std::string flag = showBoss ? "true" : "false";
    args.insert(args.end(), {"--set-int", std::string("show_boss=") + (showBoss ? "1" : "0"),
                             "--remote", "show_boss=" + flag});
    testsupport::TempDir save;

    // The first launch: a stand-in room, named, and told to the player.
    auto first = shippedplay::Play(save, {}, args, 1);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    auto rooms = first.Events("room");
    ASSERT_EQ(rooms.size(), 1u);
    const std::string missing = rooms[0].value("missing", "");
    // Play level 10 is room 10 with the boss rooms, room 11 without them.
    EXPECT_EQ(missing, showBoss ? "Levels/Level 10" : "Levels/Level 11");
    const std::string standIn = rooms[0]["path"];
    const std::set<std::string> allowed = {"Levels/Level 5", "Levels/Level 6", "Levels/Level 7",
                                           "Levels/Level 8"};
    EXPECT_EQ(allowed.count(standIn), 1u) << standIn << ": not the room last played (9)";
    EXPECT_FALSE(First(first, "notice", {{"text", "Room missing: playing another one"}}).is_null());
    bool logged = false;
    for (const auto& e : first.Events("log"))
      logged = logged || (e["level"] == "error" &&
                          e["msg"].get<std::string>().find(missing) != std::string::npos);
    EXPECT_TRUE(logged) << "the log names the missing room";
    EXPECT_FALSE(shippedplay::StoredDuringPlay(first, "QN_PLAY_LEVEL"))
        << "the save keeps asking for its own room";

    // The next launch plays the same stand-in (same seed) and wins it with its script.
    const std::string script =
        "Level" + standIn.substr(std::string("Levels/Level ").size()) + ".jsonl";
    auto second = shippedplay::Play(
        save, {PlayRoom(script, 0.5), {Click(12.5, "Canvas/ResultScreen/winObj/Card/btnNo")}}, args,
        14);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(Field(second, "room", "path").front(), standIn);
    EXPECT_EQ(Field(second, "screen", "code"),
              (std::vector<std::string>{"HOME", "GAME", "WIN", "HOME"}));
    EXPECT_EQ(LastPref(second, "QN_LEVEL"), 11) << "the campaign moves on";
    EXPECT_EQ(LastPref(second, "QN_LAST_LEVEL"), 10);
    EXPECT_EQ(LastPref(second, "QB_MONEY"), 90);
  }
}

}  // namespace
