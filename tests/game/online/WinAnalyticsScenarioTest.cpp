// The level events of a won campaign room in the real play scene: room 1 is played (and won by
// its committed script) while the stored campaign level is set around the three-digit limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsPlaySim.h"

using adsplay::json;
using testsupport::SimResult;

namespace {

// The analytics and attribution events that name a level, with the attribution parameters.
std::vector<json> LevelEvents(const SimResult& r) {
  std::vector<json> out;
  for (const json& e : r.Events("analytics")) {
    const std::string name = e["name"];
    if (name.rfind("af_rewarded_", 0) == 0 || name == "ad_impression" || name == "ad_revenue")
      continue;
    out.push_back({{"name", name}, {"params", e["params"]}, {"frame", e["frame"]}});
  }
  return out;
}

TEST(WinAnalytics, AWonRoomReportsTheStoredCampaignLevel) {
  const json none = json::object();
  struct Case {
    int level;
    std::vector<json> events;  // name and params, in order: the start, then the win
  } cases[] = {
      {12,
       {{{"name", "start_level_012"}, {"params", none}},
        {{"name", "win_level_012"}, {"params", none}},
        {{"name", "completed_level_12"}, {"params", none}},
        {{"name", "af_achieved_level"}, {"params", {{"complete_level", "12"}}}}}},
      {100,
       {{{"name", "start_level_100"}, {"params", none}},
        {{"name", "win_level_100"}, {"params", none}},
        {{"name", "completed_level_100"}, {"params", none}},
        {{"name", "af_achieved_level"}, {"params", {{"complete_level", "100"}}}}}},
      // Above 100 the analytics service hears nothing; the attribution service still does.
      {101,
       {{{"name", "completed_level_101"}, {"params", none}},
        {{"name", "af_achieved_level"}, {"params", {{"complete_level", "101"}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SimResult r =
        adsplay::PlayWithAds(adsplay::RoomScript("Level1.jsonl"),
                             {"--set-int", "QN_LEVEL=" + std::to_string(c.level), "--set-int",
                              "QN_PLAY_LEVEL=1", "--set-int", "TUT_ROOM_1=1"},
                             8);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.Events("room").at(0)["path"], "Levels/Level 1");
    const std::vector<double> wins = adsplay::TimesOf(r, "screen", "code", "WIN");
    ASSERT_EQ(wins.size(), 1u) << r.stdoutText;

    std::vector<json> events = LevelEvents(r);
    int winFrame = -1;
    for (const json& e : r.Events("screen"))
      if (e["code"] == "WIN") winFrame = e["frame"];
    for (json& e : events) {
      // Everything after the start arrives with the win screen.
      if (e["name"].get<std::string>().rfind("start_level_", 0) != 0) {
        EXPECT_EQ(e["frame"], winFrame) << e["name"];
      }
      e.erase("frame");
    }
    EXPECT_EQ(events, c.events);
  }
}

}  // namespace
