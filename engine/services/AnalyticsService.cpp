/*
 * Turns typed event parameters into JSON and passes each event to AnalyticsSink; the session
 * timeout is merely stored process-wide and traced.
 */
#include "services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "core/StaticReset.h"
#include "core/Trace.h"
#include "services/AnalyticsSink.h"

namespace engine {

namespace {
double g_sessionTimeout = 0;
// Back to its first value when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = StaticReset::Keep(g_sessionTimeout);
}

void AnalyticsService::LogEvent(std::string_view name) { AnalyticsSink::Record("analytics", name); }

void AnalyticsService::LogEvent(std::string_view name, const Params& params) {
  // Starts as an object so an empty list still gives {}. Entries are assigned by key, so a
  // repeated name keeps its last value.
  nlohmann::json p = nlohmann::json::object();
  for (const auto& entry : params)
    std::visit([&p, &entry](const auto& v) { p[entry.first] = v; }, entry.second);
  AnalyticsSink::Record("analytics", name, p);
}

void AnalyticsService::SetSessionTimeout(double seconds) {
  g_sessionTimeout = seconds;
  Trace::Emit("service",
              {{"service", "analytics"}, {"op", "session_timeout"}, {"seconds", seconds}});
}

double AnalyticsService::sessionTimeout() { return g_sessionTimeout; }

}  // namespace engine
