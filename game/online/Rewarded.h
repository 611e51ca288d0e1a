// The rewarded ad unit: loads an ad once the mediation service has started, shows it on
// request and calls the request's callback at most once (true only when the reward was
// earned); failed loads are retried with a growing back-off.
#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "scene/Registry.h"
#include "services/AdTypes.h"

namespace CorvelSDK {

class Rewarded : public Vantor::Singleton<Rewarded> {
 public:
  using CallBack = std::function<void(bool)>;

  static void Describe(engine::TypeBuilder<Rewarded>&) {}

  // Takes the unit id from MediationManager; an empty one leaves the unit uninitialised.
  void InitializeRewardedAds();
  // Replaces a pending callback, which is then never called. No video to show (the unit not
  // initialised, no ad ready, or ads switched off by the remote flag): the notice "No Ads
  // Available!" and false at once.
  void ShowRewarded(CallBack callBack);
  // The answer to a request no video can serve: the notice, then false.
  static void NoAdsAvailable(CallBack callBack);
  void LoadRewardedAd();

  bool isInit() const { return _isInit; }
  const std::string& adUnitId() const { return _adUnitId; }
  int retryAttempt() const { return _retryAttempt; }
  bool isShowing() const { return isShow; }
  // Seconds of game time before the next load after the given number of consecutive failures.
  static double RetryDelay(int retryAttempt);

 protected:
  void OnDestroyed() override;

 private:
  void OnRewardedAdLoadedEvent();
  void OnRewardedAdLoadFailedEvent();
  void OnRewardedAdDisplayedEvent();
  void OnRewardedAdClickedEvent() {}
  void OnRewardedAdHiddenEvent();
  void OnRewardedAdFailedToDisplayEvent();
  void OnRewardedAdReceivedRewardEvent();
  void InvokeCallBack(bool success);
  engine::Routine LoadAfter(double seconds);

  std::string _adUnitId;
  int _retryAttempt = 0;
  CallBack _callBack;
  bool _isInit = false;
  bool isShow = false;
};

}  // namespace CorvelSDK
