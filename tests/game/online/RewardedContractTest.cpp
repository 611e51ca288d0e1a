/*
 * Checks how a request for a rewarded ad ends, whether the video is watched, closed, fails or is
 * not available, and that the game clock runs again afterwards. Requests go through
 * MediationManager to the Rewarded unit and on to the mediation service, and the rig's `trace`
 * shows what reached it and in which order. Showing an ad sets the time scale to 0, and the end of
 * the ad sets it to 1. A request that should reach a video needs StartAds first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdRig.h"
#include "foundation/CONFIG.h"
#include "online/MediationManager.h"
#include "online/Rewarded.h"
#include "prefs/Prefs.h"
#include "services/AdMediation.h"
#include "services/ServiceConfig.h"
#include "ui/UiEvents.h"

using CorvelSDK::MediationManager;
using CorvelSDK::Rewarded;
using engine::ServiceConfig;

namespace {

class RewardedContract : public adtest::AdRigTest {
 protected:
  engine::AdMediation& ads() { return engine::AdMediation::Of(*world); }
};

TEST_F(RewardedContract, EachRequestEndsInOneAnswer) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    bool adsFlagOff;
    bool pressClose;  // the player closes the video after half a second
    std::vector<bool> answers;
    bool atOnce;  // answered inside the request
  } cases[] = {
      {"watched to the end", {}, false, false, {true}, false},
      {"close reported before the reward",
       {{"ads.close", "before_reward"}},
       false,
       false,
       {false},
       false},
      {"closed by the player", {}, false, true, {false}, false},
      {"fails to display", {{"ads.display_fails", "true"}}, false, false, {false}, false},
      {"nothing loaded", {{"ads.fill", "0"}}, false, false, {false}, true},
      {"ads switched off remotely", {}, true, false, {false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Relaunch comes first so that the case begins with a new run, and the settings go in before
    // StartAds so that the ads start up with them.
    Relaunch();
    for (auto [name, value] : c.settings) ServiceConfig::Get().Set(name, value);
    if (c.adsFlagOff) engine::Prefs::SetInt("remote_check_qc", 1);
    if (c.adsFlagOff) engine::Prefs::SetInt("hien_qc", 0);
    StartAds();
    ASSERT_TRUE(rewarded->isInit());
    trace.clear();
    std::vector<bool> answers;
    mediation->ShowRewarded([&](bool earned) { answers.push_back(earned); });
    // A request that can't be served is answered inside the call, before a frame runs; the others
    // must still be open here.
    EXPECT_EQ(!answers.empty(), c.atOnce);
    EXPECT_EQ(Count("Rewarded Ad not ready"), c.atOnce ? 1 : 0);
    Run(0.5);
    if (c.pressClose) {
      std::string error;
      ASSERT_TRUE(engine::UiEvents::Click(*world, "AdOverlay/btnClose", error)) << error;
    }
    // Leaves time for the video to end; a second answer in this time would make the vector too
    // long and fail the case.
    Run(3);
    EXPECT_EQ(answers, c.answers);
    EXPECT_FALSE(MediationManager::IsShowingAds());
    EXPECT_FLOAT_EQ(world->timeScale(), 1);
    EXPECT_FALSE(rewarded->isShowing() && c.answers == std::vector<bool>{true});
    // With the unit initialised, the eligible event is traced first even when nothing is loaded or
    // ads are switched off.
    EXPECT_EQ(trace.front(), "af_rewarded_ad_eligible");
  }
}

// Offline, or without consent, the mediation service never starts: a request must still end,
// or the button that asked would wait for good.
TEST_F(RewardedContract, ARequestNoUnitCanServeIsRefusedAtOnce) {
  // StartAds is left out, so after one frame the unit exists but isn't initialised.
  world->Frame(adtest::kFrame);
  ASSERT_FALSE(rewarded->isInit()) << "the remote configuration has not reported";
  std::vector<bool> answers;
  mediation->ShowRewarded([&](bool earned) { answers.push_back(earned); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Count("Rewarded Ad not ready"), 1);
  EXPECT_TRUE(trace.empty()) << "nothing reaches the mediation service";

  // The frame after Destroy lets the removal take effect before the manager is asked again.
  world->Destroy(*rewarded);
  world->Frame(adtest::kFrame);
  mediation->ShowRewarded([&](bool earned) { answers.push_back(earned); });
  EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "a manager without its unit";
  EXPECT_FALSE(MediationManager::IsShowingAds());
  EXPECT_FLOAT_EQ(world->timeScale(), 1);
}

TEST_F(RewardedContract, AWatchedVideoPaysWhileTheGameIsFrozen) {
  StartAds();
  trace.clear();
  std::vector<std::pair<bool, float>> answers;
  // Records the time scale at the moment of the answer, because by the end of the run it has
  // changed back.
  mediation->ShowRewarded([&](bool earned) { answers.emplace_back(earned, world->timeScale()); });
  EXPECT_TRUE(MediationManager::IsShowingAds());
  EXPECT_FLOAT_EQ(world->timeScale(), 0);
  // The video can't depend on game time: the scale is 0, yet the answer must come within these 3
  // s.
  Run(3);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].first);
  EXPECT_FLOAT_EQ(answers[0].second, 0) << "the reward arrives while the ad is on screen";
  // The whole order counts: the reward comes before the ad is hidden, and the next load starts
  // after that.
  EXPECT_EQ(trace, (std::vector<std::string>{"af_rewarded_ad_eligible", "ad show", "ad displayed",
                                             "af_rewarded_ad_displayed", "ad revenue", "ad_revenue",
                                             "ad reward", "ad hidden", "ad load", "ad loaded",
                                             "af_rewarded_api_called"}));
  EXPECT_EQ(Count("reward hidden with isShow False"), 1);
  EXPECT_TRUE(ads().IsRewardedAdReady(rewarded->adUnitId())) << "the next ad is loaded";
}

TEST_F(RewardedContract, ASecondRequestReplacesTheFirstCallback) {
  StartAds();
  std::vector<std::string> answers;
  mediation->ShowRewarded(
      [&](bool earned) { answers.push_back(earned ? "first true" : "first false"); });
  // Half a second in, the first video is still on screen, and the next ad is loaded only once it
  // is hidden, so the second request has nothing to show.
  Run(0.5);
  mediation->ShowRewarded(
      [&](bool earned) { answers.push_back(earned ? "second true" : "second false"); });
  Run(3);
  EXPECT_EQ(answers, std::vector<std::string>{"second false"})
      << "the first callback is dropped uncalled; the second finds no ad ready";
}

TEST_F(RewardedContract, TheHackSwitchGrantsAtOnceWithoutAnAd) {
  StartAds();
  trace.clear();
  Vantor::CONFIG::IS_HACK_ADS = true;
  int granted = 0;
  // The callback takes no result and runs only when a reward is granted, so a counter is enough.
  // With the switch on it runs inside the call.
  MediationManager::RequestReward([&] { ++granted; });
  EXPECT_EQ(granted, 1);
  Run(1);
  EXPECT_TRUE(trace.empty()) << "no request reaches the mediation service";
  EXPECT_FALSE(MediationManager::IsShowingAds());

  // The switch is global, so turning it off serves the second half here and also the tests that
  // run later.
  Vantor::CONFIG::IS_HACK_ADS = false;
  MediationManager::RequestReward([&] { ++granted; });
  // Still 1 right after the request, because the real video has yet to play.
  EXPECT_EQ(granted, 1);
  Run(3);
  EXPECT_EQ(granted, 2) << "without the switch only a watched video grants";
}

TEST_F(RewardedContract, ToggleChangesTheTimeScaleOnlyOnAChange) {
  world->Frame(adtest::kFrame);
  std::vector<bool> changes;
  auto id = MediationManager::onAdsStateChange.Add([&](bool v) { changes.push_back(v); });
  std::vector<float> scales;
  // The value 0.5 shows whether a toggle touches the scale. The first true is a change and sets 0;
  // the second is not and leaves 0.5; false is a change again and sets 1. The log lines follow the
  // calls and not the changes, hence 2 and 1.
  world->SetTimeScale(0.5f);
  MediationManager::ToggleIsShowingAds(true);
  scales.push_back(world->timeScale());
  world->SetTimeScale(0.5f);
  MediationManager::ToggleIsShowingAds(true);
  scales.push_back(world->timeScale());
  MediationManager::ToggleIsShowingAds(false);
  scales.push_back(world->timeScale());
  // The handler refers to the local `changes`, so it is removed before the test returns.
  MediationManager::onAdsStateChange.Remove(id);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(scales, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(Count("reward: toggle True"), 2);
  EXPECT_EQ(Count("reward: toggle False"), 1);
}

TEST_F(RewardedContract, FailedLoadsBackOffOnGameTime) {
  ServiceConfig::Get().Set("ads.fill", "0");
  Boot();
  constexpr double kStep = 0.05;
  std::vector<double> loads;
  int seen = 0;
  // The limit of 400 s makes a missing retry fail the size check instead of looping for ever; the
  // expected waits add up to 190 s.
  while (loads.size() < 8 && world->timeAsDouble() < 400) {
    world->Frame(kStep);
    if (ads().loadRequests() != seen) {
      seen = ads().loadRequests();
      loads.push_back(world->timeAsDouble());
    }
  }
  ASSERT_EQ(loads.size(), 8u);
  // Each retry waits its delay after the failure, which arrives one frame after the load.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // The first gap, for example, is 2 + 0.05 = 2.05 s. Loads are seen at whole steps, so a
  // tolerance of half a step accepts just the one right frame.
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i], expected[i] + kStep, kStep / 2) << "retry " << i + 1;
  // Eight loads were made, but the failure of the eighth has not arrived yet, so the count is 7.
  EXPECT_EQ(rewarded->retryAttempt(), 7);

  // A frozen clock holds the wait: two minutes of real time at scale 0 load nothing.
  world->Frame(kStep);
  world->SetTimeScale(0);
  // 2400 steps of 0.05 s make 120 s, almost twice the 64 s wait that is pending.
  for (int i = 0; i < 2400; ++i) world->Frame(kStep);
  EXPECT_EQ(ads().loadRequests(), 8);
  world->SetTimeScale(1);

  ServiceConfig::Get().Set("ads.fill", "1");
  // 70 s cover the pending 64 s wait, and the load that follows succeeds, so exactly one more
  // request is made.
  Run(70);
  EXPECT_EQ(ads().loadRequests(), 9);
  EXPECT_EQ(rewarded->retryAttempt(), 0) << "a successful load resets the count";
  EXPECT_TRUE(ads().IsRewardedAdReady(rewarded->adUnitId()));
}

}  // namespace
