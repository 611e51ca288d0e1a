// A save that asks for a room this build does not ship (the first of those still to come), on
// the shipped play scene: every launch plays a room that exists and says so, and a
// win there moves the campaign on as usual.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShippedPlay.h"
#include "support/ShippedRooms.h"

using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;

namespace {

// The campaign suite's play starter (tests/game/content-campaign) begins play on this frame.
constexpr double kCampaignPlayStart = 0.12;

// A room's committed script as the campaign suite plays it: PLAY clicked when that suite begins
// play and the steps unshifted, so hazards on the room's clock (a lightning trap, a patrolling
// shield bearer) and foes on the play clock (a thrower's first throw) meet the script as its
// win was recorded. The stand-in may be any shipped room, each scripted against that suite.
std::vector<shippedplay::json> AsTheCampaignSuitePlaysIt(const std::string& file) {
  std::vector<shippedplay::json> steps = {Click(kCampaignPlayStart, "Canvas/HomeScreen/btnPlay")};
  std::ifstream in(shippedplay::kRooms / file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) steps.push_back(shippedplay::json::parse(line));
  return steps;
}

// A save at `level`, the room before it last played.
std::vector<std::string> SaveAt(int level) {
  const std::string n = std::to_string(level), last = std::to_string(level - 1);
  return {"--set-int", "TUT_ROOM_1=1",        "--set-int", "TUT_ROOM_2=1",
          "--set-int", "TUT_ROOM_3=1",        "--set-int", "QN_LEVEL=" + n,
          "--set-int", "QN_PLAY_LEVEL=" + n,  "--set-int", "QN_LAST_LEVEL=" + last,
          "--set-int", "QN_RATE=1"};  // no rating popup over the win panel
}

TEST(MissingRoom, ASaveAtAMissingRoomPlaysOneThatExistsAtEveryLaunchAndMovesOn) {
  for (bool showBoss : {true, false}) {
    SCOPED_TRACE(showBoss ? "boss rooms on" : "boss rooms off");
    const int level = testsupport::FirstMissingPlayLevel(showBoss);
    // Once the whole campaign ships no save can ask for a missing room.
    if (level < 0) GTEST_SKIP() << "every campaign room ships";
    std::vector<std::string> args = SaveAt(level);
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
    // With the boss rooms off, play levels from 10 on skip them.
    EXPECT_EQ(missing,
              "Levels/Level " + std::to_string(testsupport::RoomOfPlayLevel(level, showBoss)));
    const std::string standIn = rooms[0]["path"];
    EXPECT_EQ(testsupport::StandInRooms(showBoss, level - 1).count(standIn), 1u)
        << standIn << ": a shipped room, not the one last played";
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
        save,
        {AsTheCampaignSuitePlaysIt(script), {Click(14.5, "Canvas/ResultScreen/winObj/Card/btnNo")}},
        args, 16);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(Field(second, "room", "path").front(), standIn);
    EXPECT_EQ(Field(second, "screen", "code"),
              (std::vector<std::string>{"HOME", "GAME", "WIN", "HOME"}));
    EXPECT_EQ(LastPref(second, "QN_LEVEL"), level + 1) << "the campaign moves on";
    EXPECT_EQ(LastPref(second, "QN_LAST_LEVEL"), level);
    // The win pays 90 on top of what the room's boxes paid while it was played.
    std::vector<int> money;
    for (const auto& e : second.Events("pref"))
      if (e["key"] == "QB_MONEY") money.push_back(e["value"].get<int>());
    ASSERT_FALSE(money.empty());
    EXPECT_EQ(money.back() - (money.size() > 1 ? money[money.size() - 2] : 0), 90) << standIn;
  }
}

}  // namespace
