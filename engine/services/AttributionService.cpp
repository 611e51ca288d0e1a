/*
 * Forwards events and revenue reports to AnalyticsSink, and keeps the host and the ad-revenue
 * start flag as state shared by the whole process. Neither is read when something is recorded.
 */
#include "services/AttributionService.h"

#include <nlohmann/json.hpp>

#include "core/StaticReset.h"
#include "core/Trace.h"
#include "services/AnalyticsSink.h"

namespace engine {

namespace {
std::string g_host;
bool g_adRevenueStarted = false;
// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = StaticReset::Keep(g_host, g_adRevenueStarted);
}  // namespace

void AttributionService::SetHost(std::string_view prefix, std::string_view domain) {
  // The dot is added only with a prefix: "a" and "b" give "a.b", while an empty prefix leaves just
  // "b".
  g_host = prefix.empty() ? std::string(domain) : std::string(prefix) + "." + std::string(domain);
  Trace::Emit("service", {{"service", "attribution"}, {"op", "host"}, {"host", g_host}});
}

const std::string& AttributionService::host() { return g_host; }

void AttributionService::SendEvent(std::string_view name, const Values& values) {
  // An empty map converts to {}, the object form that Record requires.
  AnalyticsSink::Record("attribution", name, nlohmann::json(values));
}

void AttributionService::StartAdRevenue() {
  g_adRevenueStarted = true;
  Trace::Emit("service", {{"service", "attribution"}, {"op", "ad_revenue_start"}});
}

bool AttributionService::adRevenueStarted() { return g_adRevenueStarted; }

void AttributionService::LogAdRevenue(std::string_view network, std::string_view networkType,
                                      double revenue, std::string_view currency,
                                      const Values& values) {
  // The caller's values sit under their own key, so an entry named "currency" can't overwrite the
  // report's field.
  AnalyticsSink::Record("attribution", "ad_revenue",
                        {{"network", network},
                         {"network_type", networkType},
                         {"revenue", revenue},
                         {"currency", currency},
                         {"values", values}});
}

// Clears directly, without the trace events that SetHost and StartAdRevenue emit.
void AttributionService::Reset() {
  g_host.clear();
  g_adRevenueStarted = false;
}

}  // namespace engine
