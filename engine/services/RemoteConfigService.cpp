/*
 * Keeps three layers of named text values: in-app defaults, fetched values waiting for activation,
 * and active values that are also written to the save folder. A fetch fills the waiting layer, an
 * activation moves it over the active one and saves it, and GetValue looks in the active layer
 * before the defaults. The asynchronous calls read their settings when called, but change state,
 * emit a trace and run the callback only when ServiceDispatcher delivers the answer. Fetched
 * values therefore stay invisible to GetValue until ActivateAsync has answered.
 */
#include "services/RemoteConfigService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "core/Trace.h"
#include "platform/Network.h"
#include "scene/Resources.h"
#include "services/ServiceConfig.h"
#include "services/ServiceDispatcher.h"

namespace engine {

namespace {

// One row ties a status to the word accepted in "remote.dependency" and to the name written to the
// trace. The setting is lowercased before the comparison, so the `setting` column must stay
// lowercase. A status without a row is named UnavailableOther.
struct StatusEntry {
  DependencyStatus status;
  std::string_view setting;
  std::string_view name;
};
constexpr std::array kStatuses{
    StatusEntry{DependencyStatus::Available, "available", "Available"},
    StatusEntry{DependencyStatus::UnavailableDisabled, "disabled", "UnavailableDisabled"},
    StatusEntry{DependencyStatus::UnavailableInvalid, "invalid", "UnavailableInvalid"},
    StatusEntry{DependencyStatus::UnavailableMissing, "missing", "UnavailableMissing"},
    StatusEntry{DependencyStatus::UnavailablePermission, "permission", "UnavailablePermission"},
    StatusEntry{DependencyStatus::UnavailableUpdateRequired, "update_required",
                "UnavailableUpdateRequired"},
    StatusEntry{DependencyStatus::UnavailableUpdating, "updating", "UnavailableUpdating"},
    StatusEntry{DependencyStatus::UnavailableOther, "other", "UnavailableOther"},
};

constexpr std::array<std::string_view, 4> kOutcomes{"success", "failure", "throttled", "pending"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  size_t e = text.find_last_not_of(" \t");
  // Both ends are inclusive, hence the + 1: " failure " gives b = 1 and e = 7, so 7 characters are
  // kept.
  return std::string(text.substr(b, e - b + 1));
}

// A negative setting counts as 0. Even then the answer waits for a later frame, because the
// dispatcher compares frame numbers as well as time.
double AnswerDelay(std::string_view setting) {
  return std::max(0.0, ServiceConfig::Get().GetDouble(setting, 0.0));
}

// An empty path means there is no save folder; loading and saving both then do nothing.
std::filesystem::path CacheFile() {
  const std::filesystem::path dir = LaunchOptions::Get().saveDir;
  if (dir.empty()) return {};
  return dir / ServiceConfig::Get().GetString("remote.cache_file", "remote_config.json");
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  for (const StatusEntry& e : kStatuses)
    if (e.status == status) return e.name;
  return "UnavailableOther";
}

double ConfigValue::AsNumber() const {
  if (text_.empty()) return 0;
  char* end = nullptr;
  double v = std::strtod(text_.c_str(), &end);
  // The number must use up the whole text: "3.5" stops at the end and gives 3.5, while "3.5x"
  // stops one character early and gives 0.
  return end == text_.c_str() + text_.size() ? v : 0;
}

bool ConfigValue::AsBool() const {
  const std::string t = Lower(text_);
  return t == "true" || t == "1" || t == "yes" || t == "on";
}

RemoteConfigService::RemoteConfigService(World& world) : world_(world) { LoadActive(); }

void RemoteConfigService::LoadActive() {
  const std::filesystem::path file = CacheFile();
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; a first run, with no file
  // yet, simply starts without active values.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check handles together with JSON that is not an object.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(file.string() + ": not a JSON object of remote values; starting without them");
    return;
  }
  // SaveActive writes strings only, so an entry of another type is skipped here rather than
  // converted.
  for (const auto& [k, v] : doc.items())
    if (v.is_string()) active_[k] = v.get<std::string>();
}

void RemoteConfigService::SaveActive() const {
  const std::filesystem::path file = CacheFile();
  if (file.empty()) return;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << nlohmann::json(active_).dump() << '\n';
  // A failed open leaves the stream in a failed state too, so this check reports that case as
  // well.
  if (!out) Log::Error("cannot write the remote values to " + file.string());
}

RemoteConfigService& RemoteConfigService::Of(World& world) {
  if (auto* s = world.GetSystem<RemoteConfigService>()) return *s;
  return world.AddSystem(std::make_unique<RemoteConfigService>(world));
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  const std::string setting =
      Lower(ServiceConfig::Get().GetString("remote.dependency", "available"));
  DependencyStatus status = DependencyStatus::Available;
  bool known = false;
  for (const StatusEntry& e : kStatuses) {
    if (e.setting == setting) {
      status = e.status;
      known = true;
    }
  }
  if (!known)
    Log::Error("service setting \"remote.dependency\": \"" + setting +
               "\" is not one of available, disabled, invalid, missing, permission, "
               "update_required, updating, other; using available");
  // The status is fixed at the time of the call; a setting changed during the delay affects only
  // later checks. The answer captures `this`, so the service must still exist when it runs.
  ServiceDispatcher::Of(world_).Post(
      [this, status, done = std::move(done)] {
        // Set before `done` runs, so the callback can already use DefaultApp(). A later check with
        // another status leaves an earlier app in place.
        if (status == DependencyStatus::Available)
          app_ = ServiceApp{"[DEFAULT]", ServiceConfig::Get().GetString("remote.project_id")};
        Trace::Emit("service", {{"service", "remote"},
                                {"op", "dependencies"},
                                {"status", DependencyStatusName(status)}});
        if (done) done(status);
      },
      AnswerDelay("remote.check_delay"));
}

const ServiceApp* RemoteConfigService::DefaultApp() const { return app_ ? &*app_ : nullptr; }

void RemoteConfigService::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
  // Each call replaces the whole set; defaults from an earlier call are not merged in.
  defaults_.clear();
  for (const auto& [name, value] : defaults) {
    // Every default becomes text, the same form as served values, so GetValue treats both alike.
    // The bool true is stored as "true", which AsBool reads as true but AsNumber as 0.
    std::string text = std::visit(
        [](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>)
            return v ? "true" : "false";
          else if constexpr (std::is_same_v<V, int64_t>)
            return std::to_string(v);
          else if constexpr (std::is_same_v<V, double>)
            return FormatDouble(v);
          else
            return v;
        },
        value);
    defaults_[name] = std::move(text);
  }
}

std::string RemoteConfigService::NextOutcome() {
  const std::string list = ServiceConfig::Get().GetString("remote.fetch", "success");
  std::vector<std::string> entries;
  size_t start = 0;
  // `<=` makes the loop run once even for an empty list, so `entries` is never empty and `size() -
  // 1` below cannot wrap. "failure, success" has 16 characters: the first pass takes "failure" and
  // moves start to 8, the second takes "success" and moves it to 17, ending the loop.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    entries.push_back(Lower(Trim(std::string_view(list).substr(start, comma - start))));
    start = comma + 1;
  }
  // With two entries, fetch counts 0, 1 and 2 give indexes 0, 1 and 1.
  const size_t index = std::min(static_cast<size_t>(fetchCount_), entries.size() - 1);
  const std::string& outcome = entries[index];
  if (std::find(kOutcomes.begin(), kOutcomes.end(), outcome) == kOutcomes.end()) {
    Log::Error("service setting \"remote.fetch\": \"" + outcome +
               "\" is not one of success, failure, throttled, pending; using success");
    return "success";
  }
  return outcome;
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds,
                                     std::function<void(const FetchTask&)> done) {
  const DateTime now = Clock::UtcNow();
  // With an expiration of 60, a success 45 seconds old is reused and one 60 seconds old is not.
  const bool cached = cacheExpirationSeconds > 0 && hasSuccess_ &&
                      now.SecondsSince(info_.fetchTime) < cacheExpirationSeconds;
  std::string outcome = cached ? "success" : NextOutcome();
  // Incremented after NextOutcome has used it as an index. A cached answer counts too, so it also
  // moves the list on by one entry.
  ++fetchCount_;
  // Decided now, as a request that leaves the device without network fails.
  if (!cached && !Network::IsReachable()) outcome = "failure";
  ServiceDispatcher::Of(world_).Post(
      [this, outcome, cached, done = std::move(done)] {
        const DateTime at = Clock::UtcNow();
        FetchTask task;
        if (outcome == "success") {
          info_.status = FetchStatus::Success;
          info_.reason = FetchFailureReason::None;
          // A reused success keeps its original fetchTime, so its age still runs from the real
          // fetch, and leaves the waiting values alone.
          if (!cached) {
            info_.fetchTime = at;
            hasSuccess_ = true;
            // Replaces fetched values that were never activated; the launch options are then laid
            // over the published ones, so they win for the same name.
            fetched_.emplace(ServerValues());
            for (const auto& [k, v] : LaunchOptions::Get().remote) (*fetched_)[k] = v;
          }
        } else if (outcome == "pending") {
          // The task is not marked failed here, so a callback can tell pending from success only
          // through Info().
          info_.status = FetchStatus::Pending;
          info_.reason = FetchFailureReason::None;
        } else {
          task.failed = true;
          info_.status = FetchStatus::Failure;
          if (outcome == "throttled") {
            info_.reason = FetchFailureReason::Throttled;
            // Counted from the delivery of the answer, not from the call.
            info_.throttledEndTime =
                at.AddSeconds(ServiceConfig::Get().GetDouble("remote.throttle_seconds", 3600));
          } else {
            info_.reason = FetchFailureReason::Error;
          }
        }
        Trace::Emit("service", {{"service", "remote"}, {"op", "fetch"}, {"outcome", outcome}});
        if (done) done(task);
      },
      AnswerDelay("remote.fetch_delay"));
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  ServiceDispatcher::Of(world_).Post([this, done = std::move(done)] {
    bool activated = false;
    if (fetched_) {
      // The comparison must come before the move, which empties the fetched map of its values.
      activated = *fetched_ != active_;
      active_ = std::move(*fetched_);
      // Without this reset, a second activation with no fetch in between would overwrite the
      // active values with the moved-from map. With it, that call answers false and changes
      // nothing.
      fetched_.reset();
      SaveActive();
    }
    Trace::Emit("service", {{"service", "remote"}, {"op", "activate"}, {"changed", activated}});
    if (done) done(activated);
  });
}

std::map<std::string, std::string, std::less<>> RemoteConfigService::ServerValues() {
  // What the stand-in's server publishes; `--remote NAME=VALUE` changes single values.
  std::map<std::string, std::string, std::less<>> values;
  if (!Resources::Exists(kServerValuesPath, {".json"})) return values;
  auto json = Resources::LoadJson(kServerValuesPath);
  if (!json || !json->is_object()) {
    Log::Error(std::string(kServerValuesPath) + ": not a JSON object of published values");
    return values;
  }
  // Values that are not strings keep their JSON text: the number 3 becomes "3" and true becomes
  // "true".
  for (auto it = json->begin(); it != json->end(); ++it)
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return values;
}

ConfigValue RemoteConfigService::GetValue(std::string_view name) const {
  // Presence decides, not content: an active value with empty text still hides the default of the
  // same name.
  if (auto it = active_.find(name); it != active_.end()) return ConfigValue(it->second);
  if (auto it = defaults_.find(name); it != defaults_.end()) return ConfigValue(it->second);
  return ConfigValue();
}

}  // namespace engine
