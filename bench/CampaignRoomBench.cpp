// One frame of game logic and physics in the busiest of campaign rooms 1-9 (room 8: four sword
// enemies, eight surfaces, the tallest layout) once play has started and every enemy's sight
// is on, drawing off; also given as a share of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "controller/enemy/EnemyController.h"
#include "core/Log.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "view/MapView.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Enemies alive with their sight switched on, as play has them.
int AwakeEnemies(engine::World& world) {
  int n = 0;
  for (auto* enemy : world.FindObjectsOfType<Vantor::Controller::EnemyController>())
    if (enemy->isAlive && enemy->seeCollider && enemy->seeCollider->activeSelf()) ++n;
  return n;
}

void BM_CampaignRoom8Frame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Prefs::SetInt("QN_PLAY_LEVEL", 8);
  engine::World world;
  engine::GameSetup::LoadContent(world, {VANTOR_SOURCE_DIR "/tests/game/content-campaign"});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::StartScenes(world, true);
  // The test play starter begins play, and the director wakes the enemies 0.2 s later.
  for (int i = 0; i < 60; ++i) world.Frame(kFrameSeconds);
  const int awake = AwakeEnemies(world);
  if (awake != 4) {
    state.SkipWithError("room 8 should have four enemies awake");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Frame(kFrameSeconds);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["awake"] = awake;
  state.counters["share_of_frame"] =
      state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
}
BENCHMARK(BM_CampaignRoom8Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
