// Where the stand-in analytics and attribution services "send" their events: one JSON line per
// event appended to the save folder's file (setting "analytics.file", default analytics.jsonl)
// and an `analytics` trace event {"service", "name", "params"}. Once the file reaches the
// setting "analytics.max_bytes" (default 1 MiB; 0 for no cap) it is renamed "<file>.1",
// replacing the previous one, and a new file begins.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class AnalyticsSink {
 public:
  AnalyticsSink() = delete;

  static constexpr int kDefaultMaxBytes = 1 << 20;

  // `params` must be a JSON object; an empty one is recorded as {}.
  static void Record(std::string_view service, std::string_view name,
                     const nlohmann::json& params = nlohmann::json::object());
};

}  // namespace engine
