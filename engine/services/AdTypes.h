// What the ad mediation stand-in reports about an ad and about a failure.
#pragma once

#include <string>

namespace engine {

struct AdInfo {
  std::string adUnitId;
  std::string adFormat = "REWARDED";
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  double revenue = 0;  // USD, for the impression this info describes
};

struct AdError {
  enum class Code { NoFill, NetworkError, NotReady, DisplayFailed, NotInitialized };
  Code code = Code::NetworkError;
  std::string message;
};

}  // namespace engine
