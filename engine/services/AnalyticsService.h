// Local stand-in for the analytics half of the remote configuration and analytics service:
// events by name, with or without parameters, recorded through AnalyticsSink as "analytics".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsService {
 public:
  AnalyticsService() = delete;

  using ParamValue = std::variant<std::string, double>;
  using Params = std::vector<std::pair<std::string, ParamValue>>;

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, const Params& params);
  static void SetSessionTimeout(double seconds);
  // Zero until set.
  static double sessionTimeout();
};

}  // namespace engine
