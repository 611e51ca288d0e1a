// Runs the built `vantor sim` as a child process, for scenario tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct SimResult {
  int exitCode = -1;
  std::string stdoutText;
  std::string stderrText;
  std::vector<nlohmann::json> trace;  // parsed trace lines when the trace went to stdout

  // Trace events of one kind, in order.
  std::vector<nlohmann::json> Events(const std::string& ev) const;
};

// Runs `vantor sim` with `args` (the trace goes to stdout with "--trace -").
SimResult RunSim(const std::vector<std::string>& args);
// Runs the built `vantor` with `args`, its sub-command first ("solve", "check-content", …).
SimResult RunVantor(const std::vector<std::string>& args);

}  // namespace testsupport
