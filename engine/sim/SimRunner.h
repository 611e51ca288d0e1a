// `vantor sim`: the game headless, driven by an input script, writing a trace.
#pragma once

#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace engine {

namespace SimExit {
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kBadScript = 3;
constexpr int kBadContent = 4;
constexpr int kBadClick = 5;
}  // namespace SimExit

class SimRunner {
 public:
  // Runs the whole session; returns the exit code, with a one-line reason on stderr.
  static int Main(const std::vector<std::string>& args);
  static int Run(const SimOptions& options);
};

}  // namespace engine
