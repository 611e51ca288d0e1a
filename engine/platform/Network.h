// Whether the network can be reached. There is no probing: the window build leaves it on, the
// sim runner sets it from --offline and from script lines, so every branch can be replayed.
#pragma once

namespace engine {

class Network {
 public:
  static bool IsReachable();
  // Logs each change, so a trace shows when the network came and went.
  static void SetReachable(bool reachable);
};

}  // namespace engine
