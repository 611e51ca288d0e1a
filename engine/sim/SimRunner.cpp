/*
 * Main parses the arguments and either prints the help or hands over to Run, which plays one
 * SimSession and turns its failure into an exit code and a line on stderr.
 */
#include "sim/SimRunner.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "sim/ScratchSave.h"
#include "sim/SimSession.h"

namespace engine {

namespace {

int Fail(int code, const std::string& reason) {
  std::fprintf(stderr, "vantor sim: %s\n", reason.c_str());
  return code;
}

}  // namespace

int SimRunner::Main(const std::vector<std::string>& args) {
  SimOptions options;
  std::string error;
  if (!SimOptions::Parse(args, options, error)) return Fail(SimExit::kBadArguments, error);
  if (options.help) {
    std::fputs(SimOptions::Usage(), stdout);
    return SimExit::kOk;
  }
  return Run(options);
}

int SimRunner::Run(const SimOptions& o) {
  SimOptions options = o;
  // Declared before the session so that it is destroyed after it: the folder is removed only once
  // the session has closed its store.
  std::optional<ScratchSave> scratch;
  if (options.saveDir.empty()) {
    scratch.emplace();
    options.saveDir = scratch->path().string();
  }
  SimSession session(std::move(options));
  int code = session.Start();
  if (code == SimExit::kOk) code = session.RunToEnd();
  if (code != SimExit::kOk) return Fail(code, session.error());
  return code;
}

}  // namespace engine
