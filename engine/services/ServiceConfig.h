// The stand-in services' behaviour settings: `--service NAME=VALUE` over the flat JSON object in
// "services.json" in the save folder (the command line wins). Read once, on first use.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class ServiceConfig {
 public:
  // Loads from LaunchOptions and services.json on first use.
  static ServiceConfig& Get();

  // Reads both sources again, dropping values given with Set (for tests and new runs).
  void Reload();

  bool Has(std::string_view name) const;
  // A missing setting yields `def`; a value that is not of the asked kind logs an error naming the
  // setting and the value, and yields `def`.
  std::string GetString(std::string_view name, std::string_view def = "") const;
  int GetInt(std::string_view name, int def = 0) const;
  double GetDouble(std::string_view name, double def = 0.0) const;
  // "true"/"false", "1"/"0", "yes"/"no", "on"/"off", any letter case.
  bool GetBool(std::string_view name, bool def = false) const;

  // Overrides one setting for the rest of this run.
  void Set(std::string_view name, std::string_view value);

  // The file's name inside LaunchOptions::saveDir.
  static constexpr std::string_view kFileName = "services.json";

 private:
  ServiceConfig() = default;

  mutable std::map<std::string, std::string, std::less<>> values_;
  mutable bool loaded_ = false;
  void EnsureLoaded() const;
};

}  // namespace engine
