// One frame of game logic and physics in the goblin's room (20) while both bombs of a throw
// home in on the hero, drawing off; also given as a share of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "controller/boss/GolbinBomb.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/StaticReset.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "sim/GameSetup.h"

namespace {

using Vantor::Controller::GolbinBomb;
using Vantor::Controller::PlayerController;

constexpr double kFrameSeconds = 1.0 / 60;
// Put back before they reach him, so the pair homes for as long as the benchmark runs.
constexpr float kResetDistance = 1.5f;

std::vector<GolbinBomb*> HomingBombs(engine::World& world) {
  std::vector<GolbinBomb*> out;
  for (GolbinBomb* b : world.FindObjectsOfType<GolbinBomb>())
    if (b->isThrow) out.push_back(b);
  return out;
}

void BM_GoblinRoomBombsHomingFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // Each run starts from a fresh process's statics (the last run's world quit its managers).
  engine::StaticReset::RunAll();
  engine::Prefs::SetInt("QN_PLAY_LEVEL", 20);
  engine::Prefs::SetInt("QN_LEVEL", 20);
  engine::Prefs::SetInt("show_boss", 1);
  engine::World world;
  engine::GameSetup::LoadContent(world, {VANTOR_SOURCE_DIR "/tests/game/content-campaign"});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::StartScenes(world, true);
  // The boss switch is read from the remote variables, whose manager is up after the first
  // frames; the play scene is loaded again then, as a next attempt would.
  for (int i = 0; i < 10; ++i) world.Frame(kFrameSeconds);
  world.LoadSceneNow(world.BuildScenes()[1]);
  // Play starts, the goblin sees the hero, charges for its attack and throws the pair.
  std::vector<GolbinBomb*> bombs;
  for (int i = 0; i < 6 * 60 && bombs.size() < 2; ++i) {
    world.Frame(kFrameSeconds);
    bombs = HomingBombs(world);
  }
  PlayerController* hero = PlayerController::Instance.Get();
  if (bombs.size() != 2 || !hero) {
    state.SkipWithError("room 20 should have both bombs homing on the hero");
    return;
  }
  const engine::Vec3 start[2] = {bombs[0]->transform().position(),
                                 bombs[1]->transform().position()};
  double seconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    world.Frame(kFrameSeconds);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.PauseTiming();
    const engine::Vec3 at = hero->transform().position();
    if ((bombs[0]->transform().position() - at).Length() < kResetDistance ||
        (bombs[1]->transform().position() - at).Length() < kResetDistance) {
      bombs[0]->transform().SetPosition(start[0]);
      bombs[1]->transform().SetPosition(start[1]);
    }
    state.ResumeTiming();
  }
  if (HomingBombs(world).size() != 2) state.SkipWithError("a bomb stopped homing");
  state.counters["share_of_frame"] =
      state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
}
BENCHMARK(BM_GoblinRoomBombsHomingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
