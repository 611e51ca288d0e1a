/*
 * Connects the ad mediation service to the game, to analytics and to attribution. Init subscribes
 * to the service's events and then starts it; once the service reports that it is initialised, the
 * Rewarded component is set up. Paid revenue goes to attribution at once, while the matching
 * analytics impression waits in a queue if NimbusManager is not ready. The showing state is
 * static, and ToggleIsShowingAds changes it together with the time scale and the event.
 */
#include "online/MediationManager.h"

#include "core/Log.h"
#include "core/StaticReset.h"
#include "core/TextForm.h"
#include "foundation/CONFIG.h"
#include "online/CV_Utils.h"
#include "online/NimbusManager.h"
#include "online/Rewarded.h"
#include "platform/Platform.h"
#include "scene/World.h"
#include "services/AdMediation.h"
#include "services/PartnerNetworkPrivacy.h"

namespace CorvelSDK {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Add([] { MediationManager::onAdsStateChange.Clear(); });

void MediationManager::Describe(engine::TypeBuilder<MediationManager>& t) {
  t.Field("SDK_KEY", &MediationManager::SDK_KEY)
      .Field("_isDebug", &MediationManager::_isDebug)
      .Field("REWARDED_ANDROID_ID", &MediationManager::REWARDED_ANDROID_ID)
      .Field("REWARDED_IOS_ID", &MediationManager::REWARDED_IOS_ID);
}

// The reference points into this manager, so it must not be kept after the manager is gone.
const std::string& MediationManager::REWARDED_ID() const {
  return engine::Platform::Id() == engine::PlatformId::IOS ? REWARDED_IOS_ID : REWARDED_ANDROID_ID;
}

// Rewarded is looked up on this same object. The climb to the root comes before DontDestroyOnLoad
// so that the whole hierarchy is kept across scene loads.
void MediationManager::OnCreate() {
  _rewardAd = GetComponent<Rewarded>();
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  world().DontDestroyOnLoad(root->gameObject());
}

// These handlers capture this and would otherwise be called on a destroyed manager. The mediation
// ones are removed by owner, the other by its id, where zero means Init never subscribed.
void MediationManager::OnDestroyed() {
  if (_nimbusSubscription) NimbusManager::onNimbusInitSuccess.Remove(_nimbusSubscription);
  if (auto* ads = world().GetSystem<engine::AdMediation>()) {
    ads->rewardedRevenuePaid.RemoveOwner(this);
    ads->initialized.RemoveOwner(this);
  }
}

void MediationManager::ShowRewarded(std::function<void(bool)> callBack) {
  if (Rewarded* rewarded = _rewardAd.Get()) {
    rewarded->ShowRewarded(std::move(callBack));
  } else {
    Rewarded::NoAdsAvailable(std::move(callBack));
  }
}

// Static, so callers need no manager at hand. Without a manager the player gets the no-ads notice
// and nothing is granted; an empty grantReward is accepted on each path.
void MediationManager::RequestReward(std::function<void()> grantReward) {
  if (Vantor::CONFIG::IS_HACK_ADS) {
    if (grantReward) grantReward();
    return;
  }
  MediationManager* manager = Instance();
  if (!manager) {
    Rewarded::NoAdsAvailable(nullptr);
    return;
  }
  manager->ShowRewarded([grant = std::move(grantReward)](bool earned) {
    if (earned && grant) grant();
  });
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
  CV_Utils::Log("reward: toggle " + engine::FormatBool(isShowing), CV_Utils::LOG_INFO);
  // A repeated value stops here, so listeners hear only real changes: true, true, false raises the
  // event twice.
  if (isShowing == _isShowingAds) return;
  // Stored before the event is raised, so a listener that calls IsShowingAds reads the new value.
  _isShowingAds = isShowing;
  engine::World::Current().SetTimeScale(isShowing ? 0.0f : 1.0f);
  if (!onAdsStateChange.Empty()) onAdsStateChange.Invoke(isShowing);
}

// A second call would overwrite the stored subscription id, and OnDestroyed could then no longer
// remove the first handler.
void MediationManager::Init() {
  _nimbusSubscription = NimbusManager::onNimbusInitSuccess.Add([this] { OnNimbusInitSuccess(); });
  engine::AdMediation::Of(world()).rewardedRevenuePaid.Add(
      this, [this](const std::string& adUnitId, const engine::AdInfo& info) {
        OnAdRevenuePaidEvent(adUnitId, info);
      });
  InitializeMediation();
}

void MediationManager::InitializeMediation() {
  engine::AdMediation& ads = engine::AdMediation::Of(world());
  ads.SetHasUserConsent(true);
  ads.SetDoNotSell(false);
  CV_Utils::Log("InitializeMediation", CV_Utils::LOG_INFO);
  // Added before Initialize, so the completion report cannot arrive while no one is listening.
  ads.initialized.Add(this, [this] { OnMediationInitialized(); });
  ads.SetSdkKey(SDK_KEY);
  ads.SetHasUserConsent(true);
  ads.SetDoNotSell(false);
  ads.SetUserId("USER_ID");
  ads.Initialize();
  engine::PartnerNetworkPrivacy& partner = engine::PartnerNetworkPrivacy::Of(world());
  partner.SetGdprConsent(true, "v1.0.0");
  partner.SetCcpaStatus(true);
}

// Rewarded ads are set up from here, not from Init, because they need an initialised service.
void MediationManager::OnMediationInitialized() {
  if (Rewarded* rewarded = _rewardAd.Get()) rewarded->InitializeRewardedAds();
  if (_isDebug) engine::AdMediation::Of(world()).ShowMediationDebugger();
}

// One payment gives two reports with the same revenue. Only the impression can be delayed by the
// queue; the attribution report is sent immediately.
void MediationManager::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                            const engine::AdInfo& info) {
  const engine::AdMediation& ads = engine::AdMediation::Of(world());
  LogAdImpression({{"ad_platform", ads.PlatformName()},
                   {"ad_source", info.networkName},
                   {"ad_unit_name", adUnitId},
                   {"ad_format", info.adFormat},
                   {"value", info.revenue},
                   {"currency", std::string("USD")}});
  LogAdRevenue(info.networkName, ads.NetworkTypeName(), info.revenue, "USD",
               {{"ad_unit", adUnitId}, {"ad_type", info.adFormat}, {"placement", info.placement}});
}

void MediationManager::LogAdImpression(const ImpressionParams& parameters) {
  if (NimbusManager::IsReady())
    engine::AnalyticsService::LogEvent("ad_impression", parameters);
  else
    _listTempImpressionData.push_back(parameters);
}

void MediationManager::LogAdRevenue(const std::string& adsNetwork, const std::string& networkType,
                                    double revenue, const std::string& currency,
                                    const engine::AttributionService::Values& dictionary) {
  engine::AttributionService::LogAdRevenue(adsNetwork, networkType, revenue, currency, dictionary);
  // Used only for the log line. The separator goes before each pair but the first, so the pairs
  // a=1 and b=2 read "a: 1, b: 2".
  std::string text;
  for (const auto& [key, value] : dictionary)
    text += (text.empty() ? "" : ", ") + key + ": " + value;
  engine::Log::Info("==> Log ads revenue: NetworkName: " + adsNetwork + " - NetworkType: " +
                    networkType + " - Revenue: " + engine::FormatDouble(revenue) +
                    " - Currency: " + currency + " - Dictionary: {" + text + "}");
}

void MediationManager::OnNimbusInitSuccess() {
  // The queue is moved out first because LogAdImpression appends to that same vector while the
  // service is not ready, which would invalidate the loop. The clear gives the moved-from vector a
  // known empty state.
  std::vector<ImpressionParams> queued = std::move(_listTempImpressionData);
  _listTempImpressionData.clear();
  for (const ImpressionParams& parameters : queued) LogAdImpression(parameters);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::MediationManager)
