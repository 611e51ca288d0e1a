// Every button that offers a reward for a video, on the shipped play scene, when no video can
// be shown because the ad service never started (offline, or the player's consent does not
// allow ads): the tap answers at once with "No Ads Available!", and the screen carries on as
// if the video had been declined, so nothing the player earned is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"

using nlohmann::json;
using shippedplay::Click;
using shippedplay::Field;
using shippedplay::First;
using shippedplay::LastPref;
using shippedplay::PlayRoom;
using shippedplay::StoredDuringPlay;

namespace {

const std::string kWin = "Canvas/ResultScreen/winObj/Card/";
const std::string kShop = "Canvas/ShopScreen/";
const std::vector<std::string> kNoConsent = {"--service", "consent.ads_allowed=false"};

std::vector<std::string> Keys(std::vector<std::string> keys, std::vector<std::string> more) {
  std::vector<std::string> args;
  for (const std::string& k : keys) args.insert(args.end(), {"--set-int", k});
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(RewardedButtons, AVideoThatCannotBeShownAnswersAtOnceAndTheScreenCarriesOn) {
  const std::string standoff = (shippedplay::kRooms / "standoff").string();
  const std::vector<std::string> shopSave = {"TUT_ROOM_1=1", "TUT_ROOM_2=1", "TUT_ROOM_3=1",
                                             "QN_LEVEL=12"};
  struct Case {
    const char* button;
    std::vector<std::string> args;
    std::vector<std::vector<json>> steps;  // the video tap at `videoAt`, then a way on
    double videoAt, seconds;
    json lastPrefs;  // what the run must have stored in the end
    json untouched;  // keys the run must not store
  } cases[] = {
      {"win x5, ads not allowed",
       Keys({"TUT_ROOM_1=1"}, kNoConsent),
       {PlayRoom("Level1.jsonl", 0.5), {Click(8.0, kWin + "btnAds"), Click(8.5, kWin + "btnNo")}},
       8.0,
       10,
       {{"QN_LEVEL", 2}, {"QB_MONEY", 90}},
       json::array()},
      {"win x5, offline",
       Keys({"TUT_ROOM_1=1"}, {"--offline"}),
       {PlayRoom("Level1.jsonl", 0.5), {Click(8.0, kWin + "btnAds"), Click(8.5, kWin + "btnNo")}},
       8.0,
       10,
       {{"QN_LEVEL", 2}, {"QB_MONEY", 90}},
       json::array()},
      {"fail revive",
       Keys({"QN_PLAY_LEVEL=2", "QN_LEVEL=2"},
            {"--content", standoff, kNoConsent[0], kNoConsent[1]}),
       {{Click(0.5, "Canvas/HomeScreen/btnPlay"),
         Click(5.5, "Canvas/ResultScreen/failObj/Card/btnRevive"),
         Click(11.5, "Canvas/ResultScreen/loseObj/Card/btnRetry")}},
       5.5,
       12,
       json::object(),
       {"QN_LEVEL", "QB_MONEY"}},
      {"skin claim",  // level 5 fills the bar from 66% and offers skin 3
       Keys({"TUT_ROOM_1=1", "TUT_ROOM_2=1", "TUT_ROOM_3=1", "QN_LEVEL=5", "QN_PLAY_LEVEL=5",
             "QN_PROGRESS_SKIN=2", "QN_SKIN_UNLOCK=3"},
            kNoConsent),
       {PlayRoom("Level5.jsonl", 0.5),
        {Click(11.0, "Canvas/UnlockAvaScreen/normalObj/btnClaim"),
         Click(11.5, "Canvas/UnlockAvaScreen/normalObj/btnNo"), Click(12.0, kWin + "btnNo")}},
       11.0,
       13.5,
       {{"QN_LEVEL", 6}, {"QB_MONEY", 90}},
       {"QN_WARDROBE", "QN_SKIN_PLAYER"}},
      {"shop video unlock",
       Keys(shopSave, kNoConsent),
       {{Click(1.0, "Canvas/HomeScreen/btnShop"), Click(1.5, kShop + "PreviewCard/btnUnlockByAds"),
         Click(2.0, kShop + "PreviewCard/btnUnlockByAds"), Click(2.5, kShop + "TopBar/btnBack")}},
       1.5,
       3,
       json::object(),
       {"QN_WARDROBE"}},
      {"shop video tile",
       Keys(shopSave, kNoConsent),
       {{Click(1.0, "Canvas/HomeScreen/btnShop"), Click(1.5, kShop + "Grid/Content/Skin_2"),
         Click(2.0, kShop + "Grid/Content/Skin_2"), Click(2.5, kShop + "TopBar/btnBack")}},
       1.5,
       3,
       {{"QN_SKIN_PLAYER", 1}},
       {"QN_WARDROBE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    testsupport::TempDir save;
    auto r = shippedplay::Play(save, c.steps, c.args, c.seconds);
    EXPECT_EQ(r.exitCode, 0) << "a later tap found the screen stuck: " << r.stderrText;
    if (r.exitCode != 0) continue;
    EXPECT_TRUE(r.Events("ad").empty()) << "the ad service never started";

    const json notice = First(r, "notice", {{"text", "No Ads Available!"}});
    EXPECT_FALSE(notice.is_null()) << "the player is told";
    if (!notice.is_null()) {
      EXPECT_NEAR(notice["t"].get<double>(), c.videoAt, 0.05) << "at the tap";
    }
    EXPECT_TRUE(First(r, "hero", {{"what", "revive"}}).is_null());

    for (auto& [key, value] : c.lastPrefs.items()) EXPECT_EQ(LastPref(r, key), value) << key;
    for (const json& key : c.untouched)
      EXPECT_FALSE(StoredDuringPlay(r, key)) << key << " stored without a video";
    EXPECT_EQ(Field(r, "screen", "code").back(), "HOME") << "and the player is back home";
  }
}

}  // namespace
