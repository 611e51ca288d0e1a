// The services layer's manager of the remote configuration and analytics service. Once per run
// it loads the remote-variable asset, waits for a connection, checks the service, fetches and
// writes every listed variable into the preferences; it also sends (or, before the service is
// ready, queues) the analytics events and runs the play-time milestones.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/StaticReset.h"
#include "online/CV_RemoteConfig.h"
#include "online/CV_Singleton.h"
#include "online/RemoteConfigData.h"
#include "scene/Routine.h"
#include "services/RemoteConfigService.h"

namespace CorvelSDK {

class NimbusManager : public CV_Singleton<NimbusManager> {
 public:
  static constexpr std::string_view kRemoteConfigPath = "RemoteConfig/RemoteConfigData";

  // Raised once, when the service has been initialised.
  static inline engine::Event<> onNimbusInitSuccess;
  // Raised with 1 when the first fetch failed, with 2 once the fetched values are written.
  static inline engine::Event<int> OnRemoteConfigFetched;

  static bool IsReady() { return _isReady; }

  // The first definition named `key` (exact comparison), or nullptr when there is none or
  // the asset has not been loaded.
  const RemoteConfigData* GetRemoteConfigData(std::string_view key) const;

  // Starts a fetch as the boot sequence does.
  void FetchRemoteData();
  void LoadRemoteConfigData() {}

  // Sends the analytics event when the service is ready, else queues it.
  void LogEvent(const std::string& log);
  // Sends the queued events, in the order they were raised.
  void StartLoggingEventNimbusTemp();
  // Starts the six play-time milestone timers (scaled time).
  void LogSession();

  const std::vector<std::string>& queuedEvents() const { return _listTempEventNimbus; }
  const std::optional<engine::ServiceApp>& app() const { return _app; }

 protected:
  void OnCreate() override;
  void OnBegin() override;

 private:
  engine::Routine WaitForInternetThenCheck();
  engine::Routine Milestone(double seconds, std::string name);
  void OnDependencies(engine::DependencyStatus status);
  void InitializeNimbus();
  void FetchDataAsync();
  void FetchComplete(const engine::FetchTask& task);
  void GetRemoteConfig();
  void WriteRemoteValues();
  engine::RemoteConfigService& Service();

  static inline bool _isReady = false;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(_isReady);

  std::optional<engine::ServiceApp> _app;
  std::vector<std::string> _listTempEventNimbus;
  std::shared_ptr<const CV_RemoteConfig> _remoteConfigData;
};

}  // namespace CorvelSDK
