/*
 * Brings up the remote configuration and analytics service in a chain of asynchronous steps.
 * OnBegin loads the asset and starts a routine that waits for a connection, then checks
 * dependencies; success marks the service ready, sends queued events and starts a fetch. When that
 * fetch completes, a second fetch and activation follow, after which the values are written to the
 * preferences that CV_Data reads. Callbacks hold a handle instead of a bare pointer, so a reply
 * that arrives after the manager is destroyed does nothing.
 */
#include "online/NimbusManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Log.h"
#include "core/StaticReset.h"
#include "online/CV_Data.h"
#include "online/CV_Utils.h"
#include "online/SDKManager.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "scene/Registry.h"
#include "services/AnalyticsService.h"

namespace CorvelSDK {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Add([] {
  // Handlers left over from the previous run would otherwise be called in the next one.
  NimbusManager::onNimbusInitSuccess.Clear();
  NimbusManager::OnRemoteConfigFetched.Clear();
});

namespace {

constexpr double kSessionTimeoutSeconds = 30 * 60;

struct MilestoneEntry {
  double minutes;
  const char* name;
};
// Each name becomes the suffix of an event: the first entry fires after 2 * 60 = 120 seconds as
// "session_2m".
constexpr MilestoneEntry kMilestones[] = {{2, "2m"},   {5, "5m"},   {10, "10m"},
                                          {15, "15m"}, {20, "20m"}, {30, "30m"}};

// Truncated toward zero; numbers beyond an int's range keep its nearest end.
int TruncateToInt(double value) {
  // Tested first because every comparison with NaN is false, so it would slip past both range
  // checks to a cast that is undefined for it.
  if (std::isnan(value)) return 0;
  // The range checks keep the cast defined: 3000000000 becomes 2147483647, while -2.7 passes
  // through and becomes -2.
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(std::trunc(value));
}

}  // namespace

// The pointer leads into the loaded asset's list, so it is valid only while that asset is held. If
// a name is listed twice, the earlier entry wins.
const RemoteConfigData* NimbusManager::GetRemoteConfigData(std::string_view key) const {
  if (!_remoteConfigData) return nullptr;
  for (const RemoteConfigData& d : _remoteConfigData->Data())
    if (d.VariableName == key) return &d;
  return nullptr;
}

engine::RemoteConfigService& NimbusManager::Service() {
  return engine::RemoteConfigService::Of(world());
}

void NimbusManager::OnCreate() { _isReady = false; }

void NimbusManager::OnBegin() {
  // The flag is static and could still be true from an earlier instance; events must queue until
  // this one has passed its checks.
  _isReady = false;
  // An absent asset is an expected state (the warning below), not a resource error.
  if (engine::Resources::Exists(kRemoteConfigPath, {CV_RemoteConfig::kExtensions[0]}))
    _remoteConfigData = engine::Resources::Load<CV_RemoteConfig>(kRemoteConfigPath);
  if (_remoteConfigData)
    CV_Utils::Log("Remote Config setup success", CV_Utils::LOG_INFO);
  else
    CV_Utils::Log("Remote Config not set", CV_Utils::LOG_WARNING);
  StartRoutine(WaitForInternetThenCheck());
}

engine::Routine NimbusManager::WaitForInternetThenCheck() {
  co_await engine::WaitUntil([] { return engine::Network::IsReachable(); });
  engine::Handle<NimbusManager> self(this);
  Service().CheckAndFixDependenciesAsync([self](engine::DependencyStatus status) {
    if (NimbusManager* m = self.Get()) m->OnDependencies(status);
  });
}

// Any status but Available ends the start-up here: the ready flag stays false, events stay queued
// and no fetch is started.
void NimbusManager::OnDependencies(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    CV_Utils::Log("Could not resolve all Nimbus dependencies: " +
                      std::string(engine::DependencyStatusName(status)),
                  CV_Utils::LOG_WARNING);
    return;
  }
  if (const engine::ServiceApp* app = Service().DefaultApp()) _app = *app;
  InitializeNimbus();
  LogSession();
  // Raised after InitializeNimbus has set the ready flag, because MediationManager's handler
  // resends its queued impressions through a check of that flag and would otherwise queue them
  // again.
  onNimbusInitSuccess.Invoke();
}

void NimbusManager::InitializeNimbus() {
  // Set before the queue is emptied, so an event logged during that step is sent and not queued
  // again.
  _isReady = true;
  StartLoggingEventNimbusTemp();
  Service().SetDefaults({{"draw_theme", int64_t{1}}});
  engine::AnalyticsService::SetSessionTimeout(kSessionTimeoutSeconds);
  FetchDataAsync();
}

void NimbusManager::FetchRemoteData() { FetchDataAsync(); }

void NimbusManager::FetchDataAsync() {
  CV_Utils::Log("Fetching data...", CV_Utils::LOG_INFO);
  engine::Handle<NimbusManager> self(this);
  Service().FetchAsync(0, [self](const engine::FetchTask& task) {
    if (NimbusManager* m = self.Get()) m->FetchComplete(task);
  });
}

// A failure is reported at once, so those waiting need not sit through the second fetch. The
// switch chiefly logs, and activates on success; every outcome then goes on to GetRemoteConfig. A
// failed first fetch can therefore give 1 and later 2, and listeners must cope with both.
void NimbusManager::FetchComplete(const engine::FetchTask& task) {
  if (!task.cancelled && task.failed) OnRemoteConfigFetched.Invoke(1);
  const engine::LastFetchInfo& info = Service().Info();
  switch (info.status) {
    case engine::FetchStatus::Pending:
      CV_Utils::Log("Latest Fetch call still pending.", CV_Utils::LOG_INFO);
      break;
    case engine::FetchStatus::Failure:
      if (info.reason == engine::FetchFailureReason::Throttled)
        CV_Utils::Log("Fetch throttled until " + info.throttledEndTime.ToIso8601(),
                      CV_Utils::LOG_INFO);
      else
        CV_Utils::Log("Fetch failed for unknown reason", CV_Utils::LOG_INFO);
      break;
    case engine::FetchStatus::Success: {
      engine::Handle<NimbusManager> self(this);
      Service().ActivateAsync([self](bool) {
        if (NimbusManager* m = self.Get())
          CV_Utils::Log("Remote data loaded and ready (last fetch time " +
                            m->Service().Info().fetchTime.ToIso8601() + ").",
                        CV_Utils::LOG_INFO);
      });
      break;
    }
  }
  GetRemoteConfig();
}

// Neither callback looks at its result, so the values written are whatever the service holds at
// that point.
void NimbusManager::GetRemoteConfig() {
  CV_Utils::Log("==========> Get Remote Config", CV_Utils::LOG_INFO);
  engine::Handle<NimbusManager> self(this);
  Service().FetchAsync(0, [self](const engine::FetchTask&) {
    NimbusManager* m = self.Get();
    if (!m) return;
    m->Service().ActivateAsync([self](bool) {
      if (NimbusManager* mm = self.Get()) mm->WriteRemoteValues();
    });
  });
}

// Without the asset there is no list of variables, so nothing is written and no report of 2 is
// raised. An empty list still raises it.
void NimbusManager::WriteRemoteValues() {
  if (!_remoteConfigData) {
    CV_Utils::Log("Remote Config not set", CV_Utils::LOG_WARNING);
    return;
  }
  engine::RemoteConfigService& service = Service();
  for (const RemoteConfigData& d : _remoteConfigData->Data()) {
    const engine::ConfigValue value = service.GetValue(d.VariableName);
    switch (d.Type) {
      case RemoteConfigData::DATA_TYPE::NUMBER:
        // The preference is an int, so fractions are lost: a remote 3.9 is stored as 3. The log
        // line reads the value back through CV_Data and thus shows what the game will see.
        engine::Prefs::SetInt(d.VariableName, TruncateToInt(value.AsNumber()));
        CV_Utils::Log("Remote Config fetch success! variable: " + d.VariableName + ", value: " +
                          std::to_string(CV_Data::GetIntData(d.VariableName)) + ", type Number",
                      CV_Utils::LOG_INFO);
        break;
      case RemoteConfigData::DATA_TYPE::BOOLEAN:
        // Stored as 1 or 0 to match GetBoolData, which accepts only 1 as true.
        engine::Prefs::SetInt(d.VariableName, CV_Utils::BoolToInt(value.AsBool()));
        CV_Utils::Log("Remote Config fetch success! variable: " + d.VariableName +
                          ", value: " + (CV_Data::GetBoolData(d.VariableName) ? "True" : "False") +
                          ", type Boolean",
                      CV_Utils::LOG_INFO);
        break;
      case RemoteConfigData::DATA_TYPE::STRING:
        engine::Prefs::SetString(d.VariableName, value.AsString());
        CV_Utils::Log("Remote Config fetch success! variable: " + d.VariableName + ", value: " +
                          CV_Data::GetStringData(d.VariableName).value_or("") + ", type String",
                      CV_Utils::LOG_INFO);
        break;
    }
  }
  CV_Utils::Log("get remote config done", CV_Utils::LOG_INFO);
  // Comes after the loop so that listeners find every variable already updated.
  OnRemoteConfigFetched.Invoke(2);
}

void NimbusManager::LogEvent(const std::string& log) {
  if (!_isReady) {
    _listTempEventNimbus.push_back(log);
    return;
  }
  engine::AnalyticsService::LogEvent(log);
  engine::Log::Info("Nimbus log: " + log);
}

void NimbusManager::StartLoggingEventNimbusTemp() {
  // Moving the queue out lets LogEvent append to the member safely during the loop.
  std::vector<std::string> queued = std::move(_listTempEventNimbus);
  _listTempEventNimbus.clear();
  for (const std::string& name : queued) SDKManager::AddTrackingEvent(name);
}

// The timers run side by side, each counting from this call. They use scaled time, so the pause
// while an ad is showing does not count towards them.
void NimbusManager::LogSession() {
  for (const MilestoneEntry& m : kMilestones) StartRoutine(Milestone(m.minutes * 60, m.name));
}

// The name is taken by value because the routine outlives the call that starts it and needs its
// own copy after the wait.
engine::Routine NimbusManager::Milestone(double seconds, std::string name) {
  co_await engine::WaitSeconds(seconds);
  SDKManager::AddTrackingEvent("session_" + name);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::NimbusManager)
