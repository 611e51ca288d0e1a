/*
 * Runs one rewarded ad unit as a cycle of load, show and answer. InitializeRewardedAds has to find
 * a unit id before ShowRewarded will serve a request, because it also adds the mediation handlers
 * and starts the first load. A shown request parks its callback in _callBack and sets isShow, and
 * the reward, hidden and display-failed events settle it through InvokeCallBack. The hidden and
 * display-failed events load the next ad at once, while a failed load waits for a back-off first.
 */
#include "online/Rewarded.h"

#include <algorithm>
#include <cmath>

#include "core/TextForm.h"
#include "online/CV_Data.h"
#include "online/CV_Utils.h"
#include "online/MediationManager.h"
#include "online/SDKManager.h"
#include "scene/World.h"
#include "services/AdMediation.h"
#include "ui/UIManager.h"

namespace CorvelSDK {

// Doubles per failure and stops growing at the sixth: 1 gives 2 s, 3 gives 8 s, 6 and above give
// 64 s.
double Rewarded::RetryDelay(int retryAttempt) { return std::pow(2.0, std::min(retryAttempt, 6)); }

void Rewarded::InitializeRewardedAds() {
  MediationManager* manager = MediationManager::Instance();
  // A missing manager counts as an empty id, so both cases leave by the return below before a
  // handler is added.
  _adUnitId = manager ? manager->REWARDED_ID() : "";
  if (_adUnitId.empty()) {
    CV_Utils::Log("RewardedAds key empty, Aborting", CV_Utils::LOG_WARNING);
    _isInit = false;
    return;
  }
  engine::AdMediation& ads = engine::AdMediation::Of(world());
  // The handlers capture a bare `this`, so each Add needs its RemoveOwner in OnDestroyed.
  ads.rewardedLoaded.Add(
      this, [this](const std::string&, const engine::AdInfo&) { OnRewardedAdLoadedEvent(); });
  ads.rewardedLoadFailed.Add(
      this, [this](const std::string&, const engine::AdError&) { OnRewardedAdLoadFailedEvent(); });
  ads.rewardedDisplayed.Add(
      this, [this](const std::string&, const engine::AdInfo&) { OnRewardedAdDisplayedEvent(); });
  ads.rewardedClicked.Add(
      this, [this](const std::string&, const engine::AdInfo&) { OnRewardedAdClickedEvent(); });
  ads.rewardedHidden.Add(
      this, [this](const std::string&, const engine::AdInfo&) { OnRewardedAdHiddenEvent(); });
  ads.rewardedDisplayFailed.Add(
      this, [this](const std::string&, const engine::AdError&, const engine::AdInfo&) {
        OnRewardedAdFailedToDisplayEvent();
      });
  ads.rewardedReceivedReward.Add(this, [this](const std::string&, const engine::AdInfo&) {
    OnRewardedAdReceivedRewardEvent();
  });
  CV_Utils::Log("Initialize RewardedAds", CV_Utils::LOG_INFO);
  _isInit = true;
  LoadRewardedAd();
}

void Rewarded::OnDestroyed() {
  // The mediation system may already be gone at this point, hence the pointer lookup and the
  // check.
  if (auto* ads = world().GetSystem<engine::AdMediation>()) {
    ads->rewardedLoaded.RemoveOwner(this);
    ads->rewardedLoadFailed.RemoveOwner(this);
    ads->rewardedDisplayed.RemoveOwner(this);
    ads->rewardedClicked.RemoveOwner(this);
    ads->rewardedHidden.RemoveOwner(this);
    ads->rewardedDisplayFailed.RemoveOwner(this);
    ads->rewardedReceivedReward.RemoveOwner(this);
  }
}

void Rewarded::LoadRewardedAd() { engine::AdMediation::Of(world()).LoadRewardedAd(_adUnitId); }

void Rewarded::ShowRewarded(CallBack callBack) {
  // Before start-up has finished (offline, or no consent) a request left unanswered would
  // keep its button disabled for good; it is refused like one with no ad ready.
  if (!_isInit) {
    NoAdsAvailable(std::move(callBack));
    return;
  }
  // A pending older request is dropped uncalled.
  _callBack = nullptr;
  SDKManager::PushAFEvent("af_rewarded_ad_eligible");
  engine::AdMediation& ads = engine::AdMediation::Of(world());
  if (ads.IsRewardedAdReady(_adUnitId) &&
      CV_Data::GetBoolData(std::string(MediationManager::kAdsEnabledFlag))) {
    // The callback and both flags are set before the ad is shown, so an event raised during the
    // call finds the request in place.
    _callBack = std::move(callBack);
    isShow = true;
    MediationManager::ToggleIsShowingAds(true);
    ads.ShowRewardedAd(_adUnitId);
    return;
  }
  isShow = false;
  NoAdsAvailable(std::move(callBack));
}

void Rewarded::NoAdsAvailable(CallBack callBack) {
  CV_Utils::Log("Rewarded Ad not ready", CV_Utils::LOG_INFO);
  if (Vantor::UI::UIManager* ui = Vantor::UI::UIManager::Instance())
    ui->ShowNotify("No Ads Available!");
  if (callBack) callBack(false);
}

void Rewarded::OnRewardedAdLoadedEvent() {
  SDKManager::PushAFEvent("af_rewarded_api_called");
  // A successful load ends the run of failures, so the next failure waits 2 s again.
  _retryAttempt = 0;
}

void Rewarded::OnRewardedAdLoadFailedEvent() {
  // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
  _retryAttempt += 1;
  StartRoutine(LoadAfter(RetryDelay(_retryAttempt)));
}

engine::Routine Rewarded::LoadAfter(double seconds) {
  co_await engine::WaitSeconds(seconds);
  LoadRewardedAd();
}

void Rewarded::OnRewardedAdDisplayedEvent() { SDKManager::PushAFEvent("af_rewarded_ad_displayed"); }

void Rewarded::OnRewardedAdHiddenEvent() {
  LoadRewardedAd();
  MediationManager::ToggleIsShowingAds(false);
  // When the reward event came first it has answered true and cleared isShow, so closing the video
  // adds no second answer. With isShow still set, the video was closed unrewarded and the answer
  // is false.
  if (isShow) InvokeCallBack(false);
  CV_Utils::Log("reward hidden with isShow " + engine::FormatBool(isShow), CV_Utils::LOG_INFO);
}

void Rewarded::OnRewardedAdFailedToDisplayEvent() {
  // Nothing was shown, so the request is answered false and the showing state set in ShowRewarded
  // is taken back.
  LoadRewardedAd();
  InvokeCallBack(false);
  isShow = false;
  MediationManager::ToggleIsShowingAds(false);
}

void Rewarded::OnRewardedAdReceivedRewardEvent() {
  CV_Utils::Log("On Reward Received", CV_Utils::LOG_INFO);
  InvokeCallBack(true);
  isShow = false;
}

void Rewarded::InvokeCallBack(bool success) {
  // Cleared before the call, so a callback that asks for another video keeps its own.
  CallBack callBack = std::move(_callBack);
  // A moved-from std::function is left in an unspecified state, so the member is emptied
  // explicitly.
  _callBack = nullptr;
  if (callBack) callBack(success);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::Rewarded)
