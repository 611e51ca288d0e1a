/*
 * Keeps settings as text in one map and converts them only when an accessor asks for a type. Each
 * accessor first calls EnsureLoaded, which fills the map from the file and then from the launch
 * options. Reload only clears the loaded flag, so the actual reading waits for the next access.
 * Because the text is kept, one setting can be read as different types, and a failed conversion
 * affects only the call that asked for it.
 */
#include "services/ServiceConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/StaticReset.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the unsigned parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void ReportBad(std::string_view name, std::string_view value, std::string_view kind) {
  Log::Error("service setting \"" + std::string(name) + "\": \"" + std::string(value) +
             "\" is not " + std::string(kind) + "; using the default");
}

// A malformed file is reported and skipped; it is the user's file and is never rewritten.
void ReadFile(const std::filesystem::path& file,
              std::map<std::string, std::string, std::less<>>& out) {
  std::error_code ec;
  // The error code overload does not throw, and a missing file is normal, so it returns without a
  // log line.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(file.string() + ": not a JSON object of service settings; ignored");
    return;
  }
  for (const auto& [name, value] : doc.items()) {
    if (value.is_string()) {
      out[name] = value.get<std::string>();
    } else if (value.is_boolean() || value.is_number()) {
      // dump turns true into "true" and 5 into "5", the same form a command line value has. A
      // number written as 5.0 keeps its fraction, so GetInt will refuse it.
      out[name] = value.dump();
    } else {
      Log::Error(file.string() + ": setting \"" + name +
                 "\" must be a string, number or boolean; ignored");
    }
  }
}

}  // namespace

ServiceConfig& ServiceConfig::Get() {
  // Read on first use by an accessor, so that a Reload right after Get reads the file once.
  static ServiceConfig config;
  return config;
}

// Const because the reading accessors call it; the map and the flag are mutable for that reason.
// The order of the two sources matters: launch options are written last and replace file entries
// of the same name.
void ServiceConfig::EnsureLoaded() const {
  if (loaded_) return;
  loaded_ = true;
  values_.clear();
  const LaunchOptions& options = LaunchOptions::Get();
  if (!options.saveDir.empty()) ReadFile(options.saveDir / kFileName, values_);
  for (const auto& [name, value] : options.services) values_[name] = value;
}

void ServiceConfig::Reload() { loaded_ = false; }

namespace {
// A run restarted in process reads the settings again, as a fresh process would.
[[maybe_unused]] const bool kStaticsReset = StaticReset::Add([] { ServiceConfig::Get().Reload(); });
}  // namespace

// A setting whose value is empty text still counts as present.
bool ServiceConfig::Has(std::string_view name) const {
  EnsureLoaded();
  return values_.find(name) != values_.end();
}

std::string ServiceConfig::GetString(std::string_view name, std::string_view def) const {
  EnsureLoaded();
  auto it = values_.find(name);
  return it == values_.end() ? std::string(def) : it->second;
}

int ServiceConfig::GetInt(std::string_view name, int def) const {
  EnsureLoaded();
  auto it = values_.find(name);
  if (it == values_.end()) return def;
  const std::string& text = it->second;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" gives 12 with the end
  // short of the text. Comparing the end refuses that, and the error code covers text without
  // digits and values outside int.
  if (ec != std::errc() || end != text.data() + text.size()) {
    ReportBad(name, text, "a whole number");
    return def;
  }
  return value;
}

double ServiceConfig::GetDouble(std::string_view name, double def) const {
  EnsureLoaded();
  auto it = values_.find(name);
  if (it == values_.end()) return def;
  const std::string& text = it->second;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // For empty text strtod leaves the end at the start, which is also the end of the text, so the
  // end check alone would accept it as 0.
  if (text.empty() || end != text.c_str() + text.size()) {
    ReportBad(name, text, "a number");
    return def;
  }
  return value;
}

bool ServiceConfig::GetBool(std::string_view name, bool def) const {
  EnsureLoaded();
  auto it = values_.find(name);
  if (it == values_.end()) return def;
  const std::string text = Lower(it->second);
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  ReportBad(name, it->second, "true or false");
  return def;
}

void ServiceConfig::Set(std::string_view name, std::string_view value) {
  // Loading first is required: a load that came after the write would clear the map and lose the
  // override.
  EnsureLoaded();
  values_[std::string(name)] = std::string(value);
}

}  // namespace engine
