// Local stand-in for the attribution service and its ad-revenue module: events and revenue
// reports are recorded through AnalyticsSink as service "attribution".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class AttributionService {
 public:
  AttributionService() = delete;

  using Values = std::map<std::string, std::string>;

  // The host the events would go to: `prefix` (may be empty) before `domain`.
  static void SetHost(std::string_view prefix, std::string_view domain);
  static const std::string& host();
  static void SendEvent(std::string_view name, const Values& values);
  static void StartAdRevenue();
  static bool adRevenueStarted();
  // Recorded as the event "ad_revenue" with the network, type, revenue, currency and `values`.
  static void LogAdRevenue(std::string_view network, std::string_view networkType, double revenue,
                           std::string_view currency, const Values& values);
  // Forgets the host and the module start (a new run in tests).
  static void Reset();
};

}  // namespace engine
