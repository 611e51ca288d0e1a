/*
 * Keeps one process-wide flag, reachable at first; setting the same value again logs nothing.
 */
#include "platform/Network.h"

#include "core/Log.h"

namespace engine {

namespace {
bool g_reachable = true;
}

bool Network::IsReachable() { return g_reachable; }

void Network::SetReachable(bool reachable) {
  if (reachable == g_reachable) return;
  g_reachable = reachable;
  Log::Info(reachable ? "Network: reachable" : "Network: not reachable");
}

}  // namespace engine
