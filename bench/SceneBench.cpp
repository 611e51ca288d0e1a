// The play scene as the game runs it: reloading it (tear-down, rebuild, first frame) with the
// hero's test room and in full, with every screen and campaign room 1; and one frame of logic
// and physics in the hero's test room, with drawing off.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Log.h"
#include "prefs/Prefs.h"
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

// The shipped play scene: the screen manager with every screen, the header, the effect pool,
// and campaign room 1 with its hero and enemies (the tutorial rooms marked as played), in a
// save folder of its own that lives as long as the bench.
class ShippedPlayScene {
 public:
  ShippedPlayScene() : save_(std::filesystem::temp_directory_path() / "vantor-bench-shipped") {
    std::filesystem::remove_all(save_);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::GameSetup::LoadContent(world, {});
    engine::GameSetup::InstallSystems(world);
    engine::GameSetup::OpenSave(save_);
    for (const char* key : {"TUT_ROOM_1", "TUT_ROOM_2", "TUT_ROOM_3"})
      engine::Prefs::SetInt(key, 1);
    engine::GameSetup::StartScenes(world, true);
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  }
  ~ShippedPlayScene() {
    engine::Prefs::Close();
    std::filesystem::remove_all(save_);
  }
  engine::World world;

 private:
  std::filesystem::path save_;
};

void BM_FullPlaySceneReload(benchmark::State& state) {
  ShippedPlayScene scene;
  for (auto _ : state) {
    scene.world.LoadSceneNow("GamePlay");
    scene.world.Frame(1.0 / 60);
  }
  state.counters["objects"] = static_cast<double>(scene.world.Roots().size());
}
BENCHMARK(BM_FullPlaySceneReload)->Unit(benchmark::kMillisecond);

// A frame of the shipped play scene on the home screen: logic, physics and the UI's layout and
// pointer pass, drawing off.
void BM_FullPlaySceneFrame(benchmark::State& state) {
  ShippedPlayScene scene;
  for (auto _ : state) scene.world.Frame(1.0 / 60);
}
BENCHMARK(BM_FullPlaySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_HeroRoomFrame(benchmark::State& state) {
  engine::World world;
  StartPlay(world);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(world.Roots().size());
}
BENCHMARK(BM_HeroRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
