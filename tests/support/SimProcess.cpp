/*
 * Runs the built program as a child process and turns its output into a result that tests can
 * query. RunSim puts "sim" before the arguments and passes them to RunVantor, which forks, sends
 * both output streams to temporary files, waits for the end and parses the JSON lines that Events
 * later filters.
 */
#include "support/SimProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

#ifndef VANTOR_BINARY
#define VANTOR_BINARY "vantor"
#endif

namespace testsupport {

std::vector<nlohmann::json> SimResult::Events(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  for (auto& line : trace)
    if (line.value("ev", "") == ev) out.push_back(line);
  return out;
}

namespace {
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

SimResult RunSim(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"sim"};
  command.insert(command.end(), args.begin(), args.end());
  return RunVantor(command);
}

SimResult RunVantor(const std::vector<std::string>& args) {
  TempDir dir;
  auto out = dir.path() / "stdout", err = dir.path() / "stderr";
  // Or the child's freopen writes out what the test had buffered, once per child.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string bin = VANTOR_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Exit code 127 marks a child that could not redirect its output or start the program.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  SimResult r;
  // A child ended by a signal reports 128 plus the signal number, as shells do, so signal 9 gives
  // 137.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.stdoutText = Slurp(out);
  r.stderrText = Slurp(err);
  std::istringstream lines(r.stdoutText);
  std::string line;
  while (std::getline(lines, line)) {
    // Parsing without exceptions lets ordinary text lines be skipped; they remain in stdoutText.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded()) r.trace.push_back(std::move(j));
  }
  return r;
}

}  // namespace testsupport
