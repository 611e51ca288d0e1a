// The fail panel's rewarded revive in the real play scene: a hero who stands still in reach of a
// swordsman (tests/game/scenario/rooms/standoff, put in place of room 2) dies, and the revive
// button asks for a video that pays, or one that does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsPlaySim.h"

using adsplay::json;
using adsplay::PlayWithAds;
using adsplay::TimesOf;
using testsupport::SimResult;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kReviveAt = 5.5;  // the fail panel opens at 5.2 s
const std::vector<std::string> kNoAds = {"No Ads Available!"};
const json kRevive = {{"t", kReviveAt}, {"click", "Canvas/ResultScreen/failObj/Card/btnRevive"}};

std::vector<std::string> Standoff(std::vector<std::string> extra) {
  std::vector<std::string> args = {
      "--content", (adsplay::kScenario / "rooms" / "standoff").string(),
      "--set-int", "QN_PLAY_LEVEL=2",
      "--set-int", "QN_LEVEL=2"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::vector<std::string> Field(const std::vector<json>& events, const std::string& key) {
  std::vector<std::string> out;
  for (const json& e : events) out.push_back(e[key].get<std::string>());
  return out;
}

json Only(const std::vector<json>& events, const std::string& what) {
  for (const json& e : events)
    if (e["what"] == what) return e;
  return nullptr;
}

TEST(RewardedRevive, AWatchedVideoRevivesTheHeroWhoPlaysOnToTheWin) {
  constexpr double kVideo = 2;  // ads.video_seconds below
  const std::vector<json> steps = {kRevive,
                                   {{"t", 8.5}, {"press", {270, 480}}},
                                   {{"t", 8.6}, {"move", {370, 560}}},
                                   {{"t", 8.8}, {"release", true}}};
  SimResult r = PlayWithAds(steps, Standoff({"--service", "ads.video_seconds=2"}), 12.5);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Field(r.Events("screen"), "code"),
            (std::vector<std::string>{"HOME", "GAME", "LOSE", "GAME", "WIN"}))
      << "the HUD is back after the video, and the revived hero wins the room";

  // The ad answers from the revive click on (the unit loaded long before).
  std::vector<json> ads;
  for (const json& e : r.Events("ad"))
    if ((e["what"] == "show" || !ads.empty()) && ads.size() < 5) ads.push_back(e);
  ASSERT_EQ(Field(ads, "what"),
            (std::vector<std::string>{"show", "displayed", "revenue", "reward", "hidden"}))
      << r.stdoutText;
  const json show = Only(ads, "show"), reward = Only(ads, "reward"), hidden = Only(ads, "hidden");
  EXPECT_NEAR(reward["t"].get<double>() - show["t"].get<double>(), kVideo, 2 * kFrame)
      << "the video counts down in real time while the game stands still";

  // The game is frozen from the show to the close; the revive comes with the reward.
  std::vector<json> scales;
  for (const json& e : r.Events("timescale"))
    if (e["frame"] >= show["frame"]) scales.push_back(e);
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[0]["value"], 0);
  EXPECT_EQ(scales[0]["frame"], show["frame"]);
  EXPECT_EQ(scales[1]["value"], 1);
  EXPECT_EQ(scales[1]["frame"], hidden["frame"]);

  const json revive = Only(r.Events("hero"), "revive");
  ASSERT_FALSE(revive.is_null()) << r.stdoutText;
  EXPECT_EQ(revive["frame"], reward["frame"]);
  const std::vector<double> hud = TimesOf(r, "screen", "code", "GAME");
  ASSERT_EQ(hud.size(), 2u);
  EXPECT_EQ(hud[1], revive["t"].get<double>());

  // Also on the win screen: the result screen must not bring the fail panel's count-down back.
  for (double tick : TimesOf(r, "sound", "name", "Clock"))
    EXPECT_LT(tick, kReviveAt) << "the fail panel's count-down ticks after the revive";
  const std::vector<double> moves = TimesOf(r, "hero", "what", "move");
  ASSERT_FALSE(moves.empty());
  EXPECT_GT(moves.front(), revive["t"].get<double>()) << "the hero answers the finger again";
  EXPECT_EQ(TimesOf(r, "hero", "what", "win").size(), 1u);
}

// Whatever keeps the video from paying, the fail panel stays up and counts down to the loss
// panel: its retry button can only be clicked (the run fails otherwise) once time runs again.
TEST(RewardedRevive, AVideoThatDoesNotPayLeavesTheFailPanelCountingDown) {
  constexpr double kRetryAt = 11.5;
  const json retry = {{"t", kRetryAt}, {"click", "Canvas/ResultScreen/loseObj/Card/btnRetry"}};
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    std::vector<json> steps;  // after the revive click
    bool notice;              // "No Ads Available!"
    bool shown;               // the video went on screen
  } cases[] = {
      {"no ad to load", {"--service", "ads.fill=0"}, {}, true, false},
      {"ads off remotely", {"--remote", "hien_qc=false"}, {}, true, false},
      {"the ad still loading", {"--service", "ads.load_seconds=30"}, {}, true, false},
      {"the video fails to display", {"--service", "ads.display_fails=true"}, {}, false, true},
      {"closed before the reward is reported",
       {"--service", "ads.close=before_reward", "--service", "ads.video_seconds=1"},
       {},
       false,
       true},
      {"closed with its button before the count-down ends",
       {"--service", "ads.video_seconds=3"},
       {{{"t", 6.0}, {"click", "AdOverlay/btnClose"}}},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<json> steps = {kRevive};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back(retry);
    SimResult r = PlayWithAds(steps, Standoff(c.extra), 12);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    const std::vector<std::string> notices = Field(r.Events("notice"), "text");
    EXPECT_EQ(notices, c.notice ? kNoAds : std::vector<std::string>{});
    EXPECT_EQ(TimesOf(r, "ad", "what", "show").size(), c.shown ? 1u : 0u);
    EXPECT_TRUE(TimesOf(r, "hero", "what", "revive").empty());
    EXPECT_EQ(Field(r.Events("screen"), "code"),
              (std::vector<std::string>{"HOME", "GAME", "LOSE", "HOME"}))
        << "no HUD after the fail panel; the retry reloads the room";
    EXPECT_EQ(TimesOf(r, "sound", "name", "Clock").size(), 5u) << "the whole count-down ran";
    const std::vector<double> loads = TimesOf(r, "scene", "name", "GamePlay");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_GE(loads[1], kRetryAt);
  }
}

}  // namespace
