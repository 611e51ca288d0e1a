// Start-up to the first frame of the shipped play scene (--skip-boot): as a whole process
// (`vantor sim --frames 1`, beside `vantor --help`, which is process start and dynamic linking
// alone), and in process from an empty resource cache (every file read, parsed and built)
// beside one that kept what an earlier start parsed and built (a reset or a reload).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/Log.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "sim/GameSetup.h"

namespace {

void RunProcess(benchmark::State& state, std::vector<std::string> args) {
  std::vector<char*> argv;
  std::string bin = VANTOR_BINARY;
  argv.push_back(bin.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      execv(bin.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
  }
}

void BM_ProcessHelp(benchmark::State& state) { RunProcess(state, {"--help"}); }
BENCHMARK(BM_ProcessHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  RunProcess(state, {"sim", "--skip-boot", "--frames", "1"});
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One start: content roots, systems, a fresh save, the boot and play scenes, one frame.
void StartOnce(const std::filesystem::path& save, bool keepCache) {
  engine::World world;
  if (!keepCache) engine::Resources::ClearCache();
  engine::GameSetup::LoadContent(world, {});
  engine::GameSetup::InstallSystems(world);
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  engine::GameSetup::OpenSave(save);
  engine::GameSetup::StartScenes(world, true);
  world.Frame(1.0 / 60);
  engine::Prefs::Close();
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const bool keepCache = state.range(0) != 0;
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const auto save = std::filesystem::temp_directory_path() / "vantor-bench-startup";
  StartOnce(save, false);
  for (auto _ : state) StartOnce(save, keepCache);
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
