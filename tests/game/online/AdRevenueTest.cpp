/*
 * Follows what a watched rewarded ad reports: its revenue is traced at once, while its impression
 * waits in the mediation manager's queue until NimbusManager is ready. Trace counts add up over
 * the whole launch, so later checks include the earlier ads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdRig.h"
#include "online/MediationManager.h"
#include "online/NimbusManager.h"
#include "platform/Network.h"

using CorvelSDK::MediationManager;
using CorvelSDK::NimbusManager;

namespace {

class AdRevenue : public adtest::AdRigTest {
 protected:
  void WatchOne() {
    mediation->ShowRewarded([](bool) {});
    // The rig's videos last 2 s, so 3 s covers a whole ad and its reports.
    Run(3);
  }
  long CountTrace(const std::string& name) const {
    return std::count(trace.begin(), trace.end(), name);
  }
};

TEST_F(AdRevenue, ImpressionsWaitForAnalyticsAndRevenueGoesOutAtOnce) {
  StartAds();
  ASSERT_FALSE(NimbusManager::IsReady());
  WatchOne();
  WatchOne();
  EXPECT_EQ(CountTrace("ad_revenue"), 2) << "the attribution service takes revenue at any time";
  EXPECT_EQ(CountTrace("ad_impression"), 0);
  ASSERT_EQ(mediation->queuedImpressions().size(), 2u);
  const auto& first = mediation->queuedImpressions()[0];
  std::vector<std::string> names;
  for (const auto& [name, value] : first) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "ad_format", "value", "currency"}));

  // The rig starts with the network unreachable, which has kept the service unready; this lets it
  // start and empty the queue.
  engine::Network::SetReachable(true);
  Run(1);
  ASSERT_TRUE(NimbusManager::IsReady());
  EXPECT_EQ(CountTrace("ad_impression"), 2) << "flushed once the service is ready";
  EXPECT_TRUE(mediation->queuedImpressions().empty());
  WatchOne();
  EXPECT_EQ(CountTrace("ad_impression"), 3) << "sent at once from now on";
}

}  // namespace
