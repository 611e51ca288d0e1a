// The sim as a room solver drives it: putting a run back to its start in process
// (SimSession::Reset), with the shipped screens and with the campaign test scene, and a 60 s
// run of campaign room 8 with its script, in process after a reset and as a fresh `vantor sim`
// process (start-up included), each also given as a multiple of real time. Trace off.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/Log.h"
#include "scene/World.h"
#include "sim/SimRunner.h"
#include "sim/SimSession.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kCampaign = VANTOR_SOURCE_DIR "/tests/game/content-campaign";
const std::string kRoom8Script = VANTOR_SOURCE_DIR "/tests/game/scenario/rooms/Level8.jsonl";
constexpr double kRoomSeconds = 60;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// This thread's processor time: on a machine shared with other builds the wall clock also
// counts the time the thread waited for a core.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Room 8 as the campaign rooms test plays it; `screens`: the shipped play scene with every
// screen (room 8 loaded under the home screen) instead of the campaign test scene.
engine::SimOptions Room8(bool screens) {
  engine::SimOptions o;
  o.skipBoot = true;
  o.clock = "2026-12-24T09:00:00Z";
  o.seconds = kRoomSeconds;
  o.setInts = {{"QN_PLAY_LEVEL", 8}};
  if (screens) {
    o.setInts.insert(o.setInts.end(), {{"TUT_ROOM_1", 1}, {"TUT_ROOM_2", 1}, {"TUT_ROOM_3", 1}});
  } else {
    o.contentDirs = {kCampaign};
    o.script = kRoom8Script;
  }
  return o;
}

// Each iteration plays half a second, then times the reset alone (processor time).
void BM_SimReset(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::SimSession session(Room8(state.range(0) != 0));
  if (session.Start() != engine::SimExit::kOk) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 30; ++i) session.Step();
    const double start = ThreadSeconds();
    if (session.Reset() != engine::SimExit::kOk) {
      state.SkipWithError(session.error().c_str());
      return;
    }
    state.SetIterationTime(ThreadSeconds() - start);
  }
  state.counters["roots"] = static_cast<double>(session.world().Roots().size());
}
BENCHMARK(BM_SimReset)
    ->ArgName("screens")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A reset and 60 s of room 8 with its script, as the solver replays it.
void BM_SimRoom8RunInProcess(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::SimSession session(Room8(false));
  if (session.Start() != engine::SimExit::kOk) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    session.Reset();
    session.RunToEnd();
    seconds += ThreadSeconds() - start;
  }
  state.counters["x_real_time"] = kRoomSeconds * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_SimRoom8RunInProcess)->Unit(benchmark::kMillisecond);

// The same run as a process of its own: start-up, dynamic linking and content loading included.
// Timed by the wall clock; `x_real_time_cpu` counts the child's processor time instead.
void BM_SimRoom8RunProcess(benchmark::State& state) {
  std::vector<std::string> args = {
      VANTOR_BINARY, "sim",      "--skip-boot", "--content", kCampaign,        "--seconds",
      "60",          "--script", kRoom8Script,  "--set-int", "QN_PLAY_LEVEL=8"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("vantor sim failed");
      return;
    }
    const double took = Since(start);
    state.SetIterationTime(took);
    seconds += took;
    cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["x_real_time"] = kRoomSeconds * runs / seconds;
  state.counters["x_real_time_cpu"] = kRoomSeconds * runs / cpu;
}
BENCHMARK(BM_SimRoom8RunProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
