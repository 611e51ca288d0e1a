#include "services/SecondAnalyticsService.h"

#include "core/Log.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "services/ServiceConfig.h"

namespace engine {

namespace {
bool g_initialized = false;
bool g_toldMissingKey = false;
// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = StaticReset::Keep(g_initialized, g_toldMissingKey);
}  // namespace

bool SecondAnalyticsService::Initialize() {
  if (ServiceConfig::Get().GetString("analytics2.app_key").empty()) {
    // A stand-in without a key is the normal desktop case, not a fault: say so once, quietly.
    if (!g_toldMissingKey)
      Log::Info("second analytics service: no \"analytics2.app_key\" set, not started");
    g_toldMissingKey = true;
    return false;
  }
  g_initialized = true;
  Trace::Emit("service", {{"service", "analytics2"}, {"op", "initialize"}});
  return true;
}

bool SecondAnalyticsService::initialized() { return g_initialized; }

void SecondAnalyticsService::Reset() {
  g_initialized = false;
  g_toldMissingKey = false;
}

}  // namespace engine
