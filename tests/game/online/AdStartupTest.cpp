/*
 * Drives the ad start-up chain one launch at a time: the first remote configuration report leads
 * to the consent step, whose outcome decides whether mediation starts and a rewarded ad is loaded.
 * Progress is read from the rig's log lines and from the services' own state. Settings must be set
 * after Relaunch, which reloads them, and before Boot, which sets the chain going. Relaunch keeps
 * the stored preferences, so a test that depends on them clears them itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdRig.h"
#include "core/Log.h"
#include "online/CheckQC.h"
#include "online/MediationManager.h"
#include "online/NimbusManager.h"
#include "online/Rewarded.h"
#include "online/UMPManager.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "services/AdMediation.h"
#include "services/ConsentService.h"
#include "services/PartnerNetworkPrivacy.h"
#include "services/ServiceConfig.h"

using CorvelSDK::CheckQC;
using CorvelSDK::NimbusManager;
using engine::ServiceConfig;

namespace {

class AdStartup : public adtest::AdRigTest {};

using adtest::kFrame;

TEST_F(AdStartup, ConsentBranchesDecideWhetherAdsStart) {
  // Both error cases also set ads_allowed to "no" and still expect a start, which shows that an
  // error overrides that answer. Without an error, "no" stops the chain whether or not a form was
  // shown.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    bool started;
    bool formShown;
  } cases[] = {
      {"no consent needed", {}, true, false},
      {"form shown and ads allowed", {{"consent.required", "true"}}, true, true},
      {"form error starts anyway",
       {{"consent.required", "true"},
        {"consent.form_error", "true"},
        {"consent.ads_allowed", "no"}},
       true,
       false},
      {"update error starts anyway",
       {{"consent.update_error", "true"}, {"consent.ads_allowed", "no"}},
       true,
       false},
      {"ads not allowed", {{"consent.ads_allowed", "no"}}, false, false},
      {"form shown, ads not allowed",
       {{"consent.required", "true"}, {"consent.ads_allowed", "no"}},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    for (auto [name, value] : c.settings) ServiceConfig::Get().Set(name, value);
    ServiceConfig::Get().Set("consent.form_seconds", "1");
    Boot();
    bool formSeen = false;
    float scaleDuringForm = 1;
    // 180 frames are 3 s, longer than the 1 s form, so the form has come and gone by the end. It
    // is therefore looked for on every frame, and time must be running again afterwards.
    for (int i = 0; i < 180; ++i) {
      world->Frame(kFrame);
      if (engine::ConsentService::Of(*world).IsFormShowing()) {
        formSeen = true;
        scaleDuringForm = world->timeScale();
      }
    }
    EXPECT_EQ(formSeen, c.formShown);
    if (c.formShown) {
      EXPECT_FLOAT_EQ(scaleDuringForm, 0) << "the game pauses behind the form";
    }
    EXPECT_FLOAT_EQ(world->timeScale(), 1);
    EXPECT_EQ(engine::AdMediation::Of(*world).IsInitialized(), c.started);
    EXPECT_EQ(rewarded->isInit(), c.started);
    EXPECT_EQ(engine::AdMediation::Of(*world).loadRequests(), c.started ? 1 : 0);
    if (c.started) {
      auto& partner = engine::PartnerNetworkPrivacy::Of(*world);
      EXPECT_TRUE(partner.gdprConsent());
      EXPECT_EQ(partner.gdprMessageVersion(), "v1.0.0");
      EXPECT_TRUE(partner.ccpaStatus());
      EXPECT_EQ(engine::AdMediation::Of(*world).userId(), "USER_ID");
    }
  }
}

TEST_F(AdStartup, OnlyTheFirstRemoteReportStartsTheChain) {
  world->Frame(kFrame);
  ASSERT_TRUE(CheckQC::Instance());
  EXPECT_EQ(Count("AOA start"), 1);
  EXPECT_EQ(Count("===>AOA start ump"), 0) << "waits for the remote configuration";
  // Status 1 starts the chain here just as status 2 does in Boot; the second report must be
  // ignored, or mediation would be initialized twice.
  NimbusManager::OnRemoteConfigFetched.Invoke(1);
  NimbusManager::OnRemoteConfigFetched.Invoke(2);
  Run(2);
  EXPECT_EQ(Count("Check QC Receive nimbus result 1"), 1);
  EXPECT_EQ(Count("Check QC Receive nimbus result 2"), 0);
  EXPECT_EQ(Count("InitializeMediation"), 1);
  EXPECT_EQ(Count("Initialize RewardedAds"), 1);
}

// "remote_check_qc" marks that a first run has happened. Without it the flag is seeded from
// enableQC; with it the stored flag wins, so a stored 0 stays 0 even when enableQC is true.
TEST_F(AdStartup, TheAdsFlagIsSeededOnTheFirstRunOnly) {
  struct Case {
    const char* name;
    bool enableQC;
    int checkedBefore;  // "remote_check_qc" before the run; -1 for never written
    int flagBefore;     // "hien_qc" before the run; -1 for never written
    int flagAfter;
  } cases[] = {
      {"first run, ads on", true, -1, -1, 1},
      {"first run, ads off", false, -1, -1, 0},
      {"later run keeps the remote value", true, 1, 0, 0},
      {"later run keeps it the other way", false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run leaves the mark at 1, so without this wipe the second case would no longer be a
    // first run.
    engine::Prefs::DeleteAll();
    if (c.checkedBefore >= 0) engine::Prefs::SetInt("remote_check_qc", c.checkedBefore);
    if (c.flagBefore >= 0) engine::Prefs::SetInt("hien_qc", c.flagBefore);
    Relaunch(c.enableQC);
    world->Frame(kFrame);
    EXPECT_EQ(engine::Prefs::GetInt("hien_qc", -1), c.flagAfter);
    EXPECT_EQ(engine::Prefs::GetInt("remote_check_qc"), 1);
  }
}

TEST_F(AdStartup, AnEmptyUnitIdLeavesRewardedOff) {
  mediation->REWARDED_ANDROID_ID.clear();
  mediation->REWARDED_IOS_ID.clear();
  StartAds();
  EXPECT_EQ(Count("RewardedAds key empty, Aborting"), 1);
  EXPECT_FALSE(rewarded->isInit());
  EXPECT_EQ(engine::AdMediation::Of(*world).loadRequests(), 0);
  // Answered at once, as before start-up: a request left unanswered would keep the button
  // that asked waiting for good.
  std::vector<bool> answers;
  mediation->ShowRewarded([&](bool earned) { answers.push_back(earned); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Count("Rewarded Ad not ready"), 1);
  // Waiting a second shows that the callback is not called again later and that the refused
  // request set off no load.
  Run(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(engine::AdMediation::Of(*world).loadRequests(), 0);
}

}  // namespace
