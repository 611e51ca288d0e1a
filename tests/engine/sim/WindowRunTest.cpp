// The window front end's start-up, run as a newcomer would: the built `vantor` itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Starts the built program in a child process, collects its exit code and both output streams, and
// compares them with what a newcomer should see. RunVantor does the running and hands back one
// result that the tests read. They cover starting with no display, asking for version and help,
// and running a copy installed under a temporary prefix.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs `vantor args...` with `unset` removed from its environment; killed after 20 s.
Ran RunVantor(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& unset = {}) {
  testsupport::TempDir dir;
  auto out = dir.path() / "out", err = dir.path() / "err";
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& name : unset) unsetenv(name.c_str());
    // The argument array needs writable strings that stay put, so these copies must outlive the
    // pointers taken from them, up to execv.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    std::string bin = binary;
    argv.push_back(bin.data());
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Files, unlike pipes, cannot fill up and block the child while the parent sits in waitpid. On
    // failure _exit skips the exit handlers and stdio buffers inherited from the test process.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    // A pending alarm survives execv, so it still ends a hung game; by default SIGALRM then gives
    // 128 + 14 = 142 on Linux.
    alarm(20);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ran r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

TEST(WindowRun, WithoutADisplayTheGameSaysSoAndStops) {
  Ran r = RunVantor(VANTOR_BINARY, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // Exactly 1 tells an orderly refusal from a failed exec (127) and from death by a signal (above
  // 128).
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("vantor sim"), std::string::npos) << "points at the headless way";
  EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << "no library chatter: " << r.err;
}

TEST(WindowRun, VersionAndHelp) {
  Ran v = RunVantor(VANTOR_BINARY, {"--version"});
  EXPECT_EQ(v.code, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(v.out.rfind("vantor ", 0), 0u) << v.out;
  EXPECT_NE(v.out.find('.'), std::string::npos) << v.out;
  Ran h = RunVantor(VANTOR_BINARY, {"--help"});
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.out.find("--version"), std::string::npos);
}

// The installed game finds its content beside itself, not in the source tree it was built from.
TEST(WindowRun, AnInstalledGameRunsOnItsInstalledContent) {
  testsupport::TempDir prefix;
  const std::string install = "cmake --install '" + std::string(VANTOR_BUILD_DIR) +
                              "' --prefix '" + prefix.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  const auto bin = prefix.path() / "bin" / "vantor";
  const auto content = prefix.path() / "share" / "vantor" / "content";
  ASSERT_TRUE(std::filesystem::exists(bin));
  ASSERT_TRUE(std::filesystem::exists(content / "Scenes" / "GamePlay.json"));
  EXPECT_FALSE(std::filesystem::exists(content / "Test")) << "test fixtures stay in the tree";

  Ran r = RunVantor(bin.string(), {"sim", "--skip-boot", "--frames", "3", "--trace", "-"},
                    {"VANTOR_CONTENT"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The temporary directory may be reached through a symbolic link, so the path is resolved before
  // it is compared with the logged one.
  const std::string canonical = std::filesystem::canonical(content).string();
  EXPECT_NE(r.out.find("\"msg\":\"content: " + canonical + "\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"ev\":\"room\""), std::string::npos);
}

}  // namespace
