// The play scene as the game runs it: reloading it (tear-down, rebuild, first frame) and one
// frame of logic and physics in the hero's test room, with drawing off.
#include <benchmark/benchmark.h>

#include "core/Log.h"
#include "scene/World.h"
#include "sim/GameSetup.h"

namespace {

void StartPlay(engine::World& world) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::GameSetup::LoadContent(world, {VANTOR_SOURCE_DIR "/tests/game/content"});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::StartScenes(world, true);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
}

void BM_PlaySceneReload(benchmark::State& state) {
  engine::World world;
  StartPlay(world);
  for (auto _ : state) {
    world.LoadSceneNow("GamePlay");
    world.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_PlaySceneReload)->Unit(benchmark::kMillisecond);

void BM_HeroRoomFrame(benchmark::State& state) {
  engine::World world;
  StartPlay(world);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(world.Roots().size());
}
BENCHMARK(BM_HeroRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
