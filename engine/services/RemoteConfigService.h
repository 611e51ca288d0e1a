// Local stand-in for the remote configuration service: dependency check, default app, in-app
// defaults, fetch and activate, last fetch info and typed values. The values it "serves" are
// LaunchOptions::remote (--remote NAME=VALUE); how it behaves comes from ServiceConfig
// (docs/engine/services.md). Asynchronous answers arrive through ServiceDispatcher on a later
// frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/DateTime.h"
#include "scene/World.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct LastFetchInfo {
  FetchStatus status = FetchStatus::Pending;  // before any fetch, as the service reports it
  FetchFailureReason reason = FetchFailureReason::None;
  DateTime throttledEndTime;
  DateTime fetchTime;  // of the last successful fetch
};

struct FetchTask {
  bool cancelled = false;
  bool failed = false;
};

// The service's application handle; the project id is a setting, never a constant.
struct ServiceApp {
  std::string name;
  std::string projectId;
};

// One value as the service reports it: text underneath, read as the caller asks.
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  // Text that is not a number reads as 0.
  double AsNumber() const;
  // "true"/"1"/"yes"/"on" (any case) read as true, anything else as false.
  bool AsBool() const;
  const std::string& AsString() const { return text_; }

 private:
  std::string text_;
};

class RemoteConfigService : public WorldSystem {
 public:
  using DefaultValue = std::variant<int64_t, double, bool, std::string>;

  // Reads the values activated on an earlier run back from the save folder, as the outside
  // service keeps them on the device (file setting "remote.cache_file").
  explicit RemoteConfigService(World& world);
  // Installs the service on first use.
  static RemoteConfigService& Of(World& world);

  // Answers with the status set by "remote.dependency" (default available), after
  // "remote.check_delay" real seconds.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // The default app once a check answered available; nullptr before.
  const ServiceApp* DefaultApp() const;

  void SetDefaults(const std::map<std::string, DefaultValue>& defaults);

  // Answers after "remote.fetch_delay" real seconds. The outcome is the next entry of the list in
  // "remote.fetch" (success, failure, throttled, pending; the last entry repeats). Without network
  // a fetch fails. A cache expiration above zero reuses a success younger than it.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done);
  // Makes the last fetched values the active ones; answers true when there was something new.
  void ActivateAsync(std::function<void(bool)> done);
  const LastFetchInfo& Info() const { return info_; }

  // The active value (also one activated on an earlier run), else the in-app default, else
  // empty (0, false, "").
  ConfigValue GetValue(std::string_view name) const;

  // Content file of the values the stand-in's server publishes.
  static constexpr std::string_view kServerValuesPath = "RemoteConfig/ServerValues";
  static std::map<std::string, std::string, std::less<>> ServerValues();

  int fetchCount() const { return fetchCount_; }

 private:
  std::string NextOutcome();
  void LoadActive();
  void SaveActive() const;

  World& world_;
  std::optional<ServiceApp> app_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  LastFetchInfo info_;
  bool hasSuccess_ = false;
  int fetchCount_ = 0;
};

}  // namespace engine
