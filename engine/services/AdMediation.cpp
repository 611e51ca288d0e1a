/*
 * Plays the part of an ad network by turning settings into queued answers. An ad unit goes from
 * Empty to Loading when a load is accepted, then to Ready or back to Empty when the answer is
 * delivered, and to Empty again once its ad is used by a show. A show hands control to
 * RewardedAdOverlay, whose callbacks queue the reward and the close. A load's outcome is settled
 * at the request, not at delivery, so a load can succeed only after the `initialized` answer has
 * arrived.
 */
#include "services/AdMediation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Log.h"
#include "core/Trace.h"
#include "services/RewardedAdOverlay.h"
#include "services/ServiceConfig.h"
#include "services/ServiceDispatcher.h"

namespace engine {

namespace {

// An out-of-range setting is logged at each call and pulled to the nearer bound: 1.5 counts as 1
// and -0.2 as 0.
double FillRate() {
  const double fill = ServiceConfig::Get().GetDouble("ads.fill", 1.0);
  if (fill >= 0 && fill <= 1) return fill;
  Log::Error("service setting \"ads.fill\": " + std::to_string(fill) + " is outside 0..1; clamped");
  return std::clamp(fill, 0.0, 1.0);
}

// True when the reward is reported before the close, as a well-behaved network does.
bool RewardBeforeClose() {
  const std::string order = ServiceConfig::Get().GetString("ads.close", "after_reward");
  if (order == "after_reward") return true;
  if (order == "before_reward") return false;
  Log::Error("service setting \"ads.close\": \"" + order +
             "\" is not after_reward or before_reward; using after_reward");
  return true;
}

}  // namespace

AdMediation& AdMediation::Of(World& world) {
  if (auto* s = world.GetSystem<AdMediation>()) return *s;
  return world.AddSystem(std::make_unique<AdMediation>(world));
}

// `what` is kept as a bare pointer until delivery, so pass a string literal. The trace comes
// before `raise`, which puts it ahead of whatever the handlers trace.
void AdMediation::Answer(const char* what, std::function<void()> raise, double delay) {
  ServiceDispatcher::Of(world_).Post(
      [what, raise = std::move(raise)] {
        if (Trace::Enabled()) Trace::Emit("ad", {{"what", what}});
        raise();
      },
      delay);
}

void AdMediation::Initialize() {
  // Repeated calls are dropped both while starting and afterwards, so `initialized` is raised only
  // once.
  if (initialized_ || initializing_) return;
  if (sdkKey_.empty()) {
    Log::Error("ad mediation: no SDK key was set, so the service cannot start");
    return;
  }
  initializing_ = true;
  Log::Info("ad mediation: initialising");
  Answer("initialized", [this] {
    // Both flags change before the event, so a handler can call LoadRewardedAd at once and pass
    // its check.
    initializing_ = false;
    initialized_ = true;
    initialized.Invoke();
  });
}

void AdMediation::ShowMediationDebugger() {
  std::string units;
  for (const auto& [id, state] : units_)
    units += (units.empty() ? "" : ", ") + id +
             (state == UnitState::Ready     ? " ready"
              : state == UnitState::Loading ? " loading"
                                            : " empty");
  Log::Info(std::string("ad mediation debugger: initialised ") + (initialized_ ? "yes" : "no") +
            ", consent " + (hasUserConsent_ ? "yes" : "no") + ", do not sell " +
            (doNotSell_ ? "yes" : "no") + ", units [" + units + "]");
}

AdInfo AdMediation::InfoFor(const std::string& adUnitId, const std::string& placement) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.networkName = ServiceConfig::Get().GetString("ads.network", "StandInNetwork");
  info.networkPlacement = adUnitId;
  info.placement = placement;
  info.revenue = ServiceConfig::Get().GetDouble("ads.revenue", 0.002);
  return info;
}

std::string AdMediation::PlatformName() const {
  return ServiceConfig::Get().GetString("ads.platform", "StandInMediation");
}

std::string AdMediation::NetworkTypeName() const {
  return ServiceConfig::Get().GetString("ads.network_type", "MEDIATION");
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
  // A unit seen for the first time is inserted as Empty, because Empty is the enum's zero value;
  // keep it first.
  UnitState& state = units_[adUnitId];
  if (state != UnitState::Empty) return;
  if (Trace::Enabled()) Trace::Emit("ad", {{"what", "load"}});
  const ServiceConfig& config = ServiceConfig::Get();
  const double delay = std::max(0.0, config.GetDouble("ads.load_seconds", 1.0));
  // Counted even before initialisation, so an early request also uses up one of the
  // "ads.load_failures".
  ++loadRequests_;
  AdError error;
  bool loaded = false;
  if (!initialized_) {
    error = {AdError::Code::NotInitialized, "the service is not initialised"};
  } else if (loadRequests_ <= config.GetInt("ads.load_failures", 0)) {
    error = {AdError::Code::NetworkError, "network error"};
  } else {
    // Spread the fill evenly over the requests, so a run replays exactly.
    const int attempts = loadRequests_ - std::max(0, config.GetInt("ads.load_failures", 0));
    // Fills only when one more stays within the share due so far. At a rate of 0.5, attempt 1
    // fails (1 > 0.5), attempt 2 fills (1 <= 1), attempt 3 fails (2 > 1.5) and attempt 4 fills.
    // The tiny margin absorbs rounding in the product.
    loaded = filled_ + 1 <= attempts * FillRate() + 1e-9;
    if (loaded)
      ++filled_;
    else
      error = {AdError::Code::NoFill, "no fill"};
  }
  // A load already bound to fail also counts as Loading until its answer, so repeats during the
  // delay are ignored.
  state = UnitState::Loading;
  if (loaded) {
    Answer(
        "loaded",
        [this, adUnitId] {
          // Set before the event, so a handler can show the ad immediately.
          units_[adUnitId] = UnitState::Ready;
          rewardedLoaded.Invoke(adUnitId, InfoFor(adUnitId, ""));
        },
        delay);
  } else {
    Answer(
        "load_failed",
        [this, adUnitId, error] {
          // Emptied before the event, so a handler can retry from inside it.
          units_[adUnitId] = UnitState::Empty;
          rewardedLoadFailed.Invoke(adUnitId, error);
        },
        delay);
  }
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second == UnitState::Ready;
}

void AdMediation::DisplayFailed(const std::string& adUnitId, AdError::Code code,
                                std::string message, const AdInfo& info) {
  AdError error{code, std::move(message)};
  Answer("display_failed",
         [this, adUnitId, error, info] { rewardedDisplayFailed.Invoke(adUnitId, error, info); });
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  if (Trace::Enabled()) Trace::Emit("ad", {{"what", "show"}});
  // Built once and copied into each answer of this show, so they all agree even if the settings
  // change meanwhile.
  const AdInfo info = InfoFor(adUnitId, placement);
  // This refusal and the next leave the unit's state alone, so a ready ad survives being refused.
  if (!IsRewardedAdReady(adUnitId)) {
    DisplayFailed(adUnitId, AdError::Code::NotReady, "no ad is ready", info);
    return;
  }
  if (IsShowing()) {
    DisplayFailed(adUnitId, AdError::Code::DisplayFailed, "another ad is on screen", info);
    return;
  }
  // Spent before the display setting is read: a failed display costs the ad too, and the unit can
  // load its next one while this one plays.
  units_[adUnitId] = UnitState::Empty;
  const ServiceConfig& config = ServiceConfig::Get();
  if (config.GetBool("ads.display_fails", false)) {
    DisplayFailed(adUnitId, AdError::Code::DisplayFailed, "the ad failed to display", info);
    return;
  }

  GameObject& root = world_.CreateObject("AdOverlay");
  world_.DontDestroyOnLoad(root);
  overlay_ = root;
  // Read once per show, so both callbacks follow the same order and a change midway can't report
  // the reward twice or drop it.
  const bool rewardFirst = RewardBeforeClose();
  auto reward = [this, adUnitId, info] {
    Answer("reward", [this, adUnitId, info] { rewardedReceivedReward.Invoke(adUnitId, info); });
  };
  root.AddComponent<RewardedAdOverlay>()->Open(
      std::max(0.0, config.GetDouble("ads.video_seconds", 5.0)),
      config.GetBool("ads.auto_close", true),
      [reward, rewardFirst] {
        if (rewardFirst) reward();
      },
      [this, adUnitId, info, reward, rewardFirst](bool earned) {
        // Cleared before "hidden" is queued, so its handlers can show another ad.
        overlay_.Reset();
        Answer("hidden", [this, adUnitId, info] { rewardedHidden.Invoke(adUnitId, info); });
        // Queued behind "hidden" to give the before_reward order, and only if the overlay says the
        // reward was earned.
        if (earned && !rewardFirst) reward();
      });
  Answer("displayed", [this, adUnitId, info] { rewardedDisplayed.Invoke(adUnitId, info); });
  // Revenue is reported for the display itself, whether or not the reward is earned.
  Answer("revenue", [this, adUnitId, info] { rewardedRevenuePaid.Invoke(adUnitId, info); });
}

}  // namespace engine
