// One frame of game logic and physics in the busiest of campaign rooms 11-29 (room 29: four
// foes awake once play has started, two boxes, a thrower's barrel, a log pile, four surfaces
// and the frame), drawing off. At rest, and in the half second right after both boxes, the
// barrel and the log pile burst, while their pieces fly; both also as a share of a 60 fps frame.
// The two run side by side in one invocation, so they share the machine's load; each frame is
// timed in this thread's processor time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>

#include "controller/enemy/EnemyBarriel.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/StaticReset.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "view/BoxView.h"
#include "view/WoodLogController.h"
#include "view/WoodLogView.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kAfterBurstFrames = 30;  // the half second measured after each burst

// Room 29 through the campaign test scene, played up to the moment every foe is awake.
std::unique_ptr<engine::World> StartRoom() {
  engine::StaticReset::RunAll();
  engine::Prefs::SetInt("QN_PLAY_LEVEL", 29);
  auto world = std::make_unique<engine::World>();
  engine::GameSetup::LoadContent(*world, {VANTOR_SOURCE_DIR "/tests/game/content-campaign"});
  engine::GameSetup::InstallSystems(*world);
  engine::GameSetup::StartScenes(*world, true);
  // The test play starter begins play, and the director wakes the foes 0.2 s later.
  for (int i = 0; i < 60; ++i) world->Frame(kFrameSeconds);
  return world;
}

int AwakeFoes(engine::World& world) {
  int n = 0;
  for (auto* enemy : world.FindObjectsOfType<Vantor::Controller::EnemyController>())
    if (enemy->isAlive && enemy->seeCollider && enemy->seeCollider->activeSelf()) ++n;
  return n;
}

// What the hero's strikes set off: each box bursts, the barrel bursts (its thrower starts
// falling), and the pile is touched at its middle log. Returns how many went off.
int Burst(engine::World& world) {
  int n = 0;
  for (auto* box : world.FindObjectsOfType<Vantor::Controller::BoxView>()) {
    box->OnHit();
    ++n;
  }
  for (auto* barrel : world.FindObjectsOfType<Vantor::Controller::EnemyBarriel>()) {
    barrel->OnHit();
    ++n;
  }
  auto* hero = Vantor::Controller::PlayerController::Instance.Get();
  for (auto* pile : world.FindObjectsOfType<Vantor::Controller::WoodLogController>()) {
    if (!hero || pile->woods.empty()) continue;
    if (auto* log = pile->woods[pile->woods.size() / 2].Get()) {
      pile->AddWood(*log, hero->transform());
      ++n;
    }
  }
  return n;
}

// This thread's processor time: on a machine shared with other builds the wall clock also
// counts the time the thread waited for a core.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimedFrame(engine::World& world) {
  const double start = ThreadSeconds();
  world.Frame(kFrameSeconds);
  return ThreadSeconds() - start;
}

void Report(benchmark::State& state, double seconds, int awake) {
  state.counters["awake"] = awake;
  state.counters["share_of_frame"] =
      state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
}

void BM_Room29FrameAtRest(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  auto world = StartRoom();
  const int awake = AwakeFoes(*world);
  if (awake != 4) {
    state.SkipWithError("room 29 should have four foes awake");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const double s = TimedFrame(*world);
    state.SetIterationTime(s);
    seconds += s;
  }
  Report(state, seconds, awake);
}

// Each iteration is one of the 30 frames after a burst; the room is started again (untimed)
// for every burst, since its pieces are gone a few seconds later.
void BM_Room29FrameAfterBursts(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  std::unique_ptr<engine::World> world;
  int frame = kAfterBurstFrames, awake = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (frame == kAfterBurstFrames) {
      world.reset();
      world = StartRoom();
      awake = AwakeFoes(*world);
      if (awake != 4 || Burst(*world) != 4) {
        state.SkipWithError("room 29 should have four foes awake and four things to burst");
        return;
      }
      frame = 0;
    }
    const double s = TimedFrame(*world);
    state.SetIterationTime(s);
    seconds += s;
    ++frame;
  }
  Report(state, seconds, awake);
}

BENCHMARK(BM_Room29FrameAtRest)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);
BENCHMARK(BM_Room29FrameAfterBursts)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kAfterBurstFrames * 20);

}  // namespace
