// Where the stand-in analytics and attribution services "send" their events: one JSON line per
// event appended to the save folder's file (setting "analytics.file", default analytics.jsonl)
// and an `analytics` trace event {"service", "name", "params"}.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class AnalyticsSink {
 public:
  AnalyticsSink() = delete;

  // `params` must be a JSON object; an empty one is recorded as {}.
  static void Record(std::string_view service, std::string_view name,
                     const nlohmann::json& params = nlohmann::json::object());
};

}  // namespace engine
