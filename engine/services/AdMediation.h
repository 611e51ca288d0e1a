// The ad mediation service stand-in: initialise, load a rewarded ad, ask whether one is ready,
// show it. Every answer arrives as an event on a later frame of the main thread. How it
// behaves (fill, load and display failures, the order of close and reward, the video's
// length) comes from the "ads.*" settings of ServiceConfig, read at each request.
#pragma once

#include <map>
#include <string>

#include "core/Event.h"
#include "scene/World.h"
#include "services/AdTypes.h"

namespace engine {

class AdMediation : public WorldSystem {
 public:
  explicit AdMediation(World& world) : world_(world) {}
  static AdMediation& Of(World& world);  // installs on first use

  // Privacy and identity, kept as given; the key is never logged or traced.
  void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
  bool hasUserConsent() const { return hasUserConsent_; }
  void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
  bool doNotSell() const { return doNotSell_; }
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  bool hasSdkKey() const { return !sdkKey_.empty(); }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  const std::string& userId() const { return userId_; }

  // Raises `initialized` on a later frame; without an SDK key it logs an error and never does.
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  // The service's debugging screen: logs the state (no key) here.
  void ShowMediationDebugger();

  // Starts loading unless an ad for the unit is loading or ready; answers `rewardedLoaded`
  // or `rewardedLoadFailed` after "ads.load_seconds" real seconds.
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  // Puts the video on screen (or answers `rewardedDisplayFailed`); the loaded ad is used up.
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");
  bool IsShowing() const { return static_cast<bool>(overlay_); }
  // The video on screen, or null.
  GameObject* overlay() const { return overlay_.Get(); }
  int loadRequests() const { return loadRequests_; }
  // How the service names itself and its network type in revenue reports
  // ("ads.platform", "ads.network_type").
  std::string PlatformName() const;
  std::string NetworkTypeName() const;

  Event<> initialized;
  Event<const std::string&, const AdInfo&> rewardedLoaded;
  Event<const std::string&, const AdError&> rewardedLoadFailed;
  Event<const std::string&, const AdInfo&> rewardedDisplayed;
  Event<const std::string&, const AdInfo&> rewardedClicked;
  Event<const std::string&, const AdInfo&> rewardedHidden;
  Event<const std::string&, const AdError&, const AdInfo&> rewardedDisplayFailed;
  Event<const std::string&, const AdInfo&> rewardedReceivedReward;
  Event<const std::string&, const AdInfo&> rewardedRevenuePaid;

 private:
  enum class UnitState { Empty, Loading, Ready };
  AdInfo InfoFor(const std::string& adUnitId, const std::string& placement) const;
  // Queues an event for a later frame; traced as `ad` {what} when it is delivered.
  void Answer(const char* what, std::function<void()> raise, double delay = 0);
  void DisplayFailed(const std::string& adUnitId, AdError::Code code, std::string message,
                     const AdInfo& info);

  World& world_;
  bool hasUserConsent_ = false;
  bool doNotSell_ = false;
  std::string sdkKey_;
  std::string userId_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::string, UnitState> units_;
  int loadRequests_ = 0;
  int filled_ = 0;
  Handle<GameObject> overlay_;
};

}  // namespace engine
