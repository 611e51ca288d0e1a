// The services layer's manager of the ad mediation service: starts it once the consent step
// allows, forwards rewarded requests to `Rewarded`, and owns the "an ad is on screen" state
// that freezes the game's clock.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/StaticReset.h"
#include "online/CV_Singleton.h"
#include "scene/Registry.h"
#include "services/AdTypes.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"

namespace CorvelSDK {

class Rewarded;

class MediationManager : public CV_Singleton<MediationManager> {
 public:
  // The remote flag that allows rewarded ads at all.
  static constexpr std::string_view kAdsEnabledFlag = "hien_qc";

  // Raised with the new value whenever IsShowingAds changes.
  static inline engine::Event<bool> onAdsStateChange;
  static bool IsShowingAds() { return _isShowingAds; }

  // Scene data: the service's application key and the rewarded unit ids.
  std::string SDK_KEY;
  bool _isDebug = false;
  std::string REWARDED_ANDROID_ID;
  std::string REWARDED_IOS_ID;

  static void Describe(engine::TypeBuilder<MediationManager>& t);

  // The iOS unit on iOS, the Android unit everywhere else.
  const std::string& REWARDED_ID() const;

  // The callback gets true only when the reward was earned, and false (with the notice "No
  // Ads Available!") when no video can be shown; see Rewarded::ShowRewarded.
  void ShowRewarded(std::function<void(bool)> callBack);
  // What every caller offering a reward for a video does: with CONFIG::IS_HACK_ADS the reward
  // is granted at once and no ad is asked for; otherwise only an earned video grants it.
  static void RequestReward(std::function<void()> grantReward);
  // Logs every call; a change sets the time scale (0 while showing) and raises the event.
  static void ToggleIsShowingAds(bool isShowing);
  // Starts the mediation service; the consent step calls it once.
  void Init();

  using ImpressionParams = engine::AnalyticsService::Params;

  // Reports a shown ad's revenue: an "ad_impression" to analytics and the revenue to the
  // attribution service's ad-revenue module.
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& info);
  // Sent at once when the analytics service is ready, else queued.
  void LogAdImpression(const ImpressionParams& parameters);
  void LogAdRevenue(const std::string& adsNetwork, const std::string& networkType, double revenue,
                    const std::string& currency,
                    const engine::AttributionService::Values& dictionary);
  // Sends the queued impressions in order.
  void OnNimbusInitSuccess();
  const std::vector<ImpressionParams>& queuedImpressions() const { return _listTempImpressionData; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void InitializeMediation();
  void OnMediationInitialized();

  static inline bool _isShowingAds = false;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(_isShowingAds);
  std::vector<ImpressionParams> _listTempImpressionData;
  engine::Handle<Rewarded> _rewardAd;
  engine::Event<>::Id _nimbusSubscription = 0;
};

}  // namespace CorvelSDK
