#include "services/SecondAnalyticsService.h"

#include "core/Log.h"
#include "core/Trace.h"
#include "services/ServiceConfig.h"

namespace engine {

namespace {
bool g_initialized = false;
}

bool SecondAnalyticsService::Initialize() {
  if (ServiceConfig::Get().GetString("analytics2.app_key").empty()) {
    Log::Warning("second analytics service: setting \"analytics2.app_key\" is not set");
    return false;
  }
  g_initialized = true;
  Trace::Emit("service", {{"service", "analytics2"}, {"op", "initialize"}});
  return true;
}

bool SecondAnalyticsService::initialized() { return g_initialized; }

void SecondAnalyticsService::Reset() { g_initialized = false; }

}  // namespace engine
