// Drawing what a player sees into the software target: the shipped play scene on campaign room 8
// (the busiest room, four sword enemies) behind the home screen, at portrait sizes. Logic runs
// once to set the scene; each iteration draws one frame. The third argument 0 draws through
// SDL's own software rasteriser instead of ours, for the side-by-side figure.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Log.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "render/SoftwareRaster.h"
#include "scene/World.h"
#include "sim/GameSetup.h"

namespace {

void BM_ShippedRoomDraw(benchmark::State& state) {
  const auto save = std::filesystem::temp_directory_path() / "vantor-bench-draw";
  std::filesystem::remove_all(save);
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  {
    engine::World world;
    auto& rs = engine::RenderSystem::Of(world);
    std::string error;
    if (!rs.CreateSoftwareTarget(int(state.range(0)), int(state.range(1)), error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::GameSetup::LoadContent(world, {});
    engine::GameSetup::InstallSystems(world);
    engine::GameSetup::OpenSave(save);
    for (const char* key : {"TUT_ROOM_1", "TUT_ROOM_2", "TUT_ROOM_3"})
      engine::Prefs::SetInt(key, 1);
    engine::Prefs::SetInt("QN_LEVEL", 8);
    engine::Prefs::SetInt("QN_PLAY_LEVEL", 8);
    engine::GameSetup::StartScenes(world, true);
    rs.SetEnabled(false);
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    engine::SoftwareRaster::SetDirect(state.range(2) != 0);
    for (auto _ : state) rs.DrawFrame();
    engine::SoftwareRaster::SetDirect(true);
    state.counters["triangles"] = rs.trianglesLastFrame();
    state.counters["share_of_frame"] = benchmark::Counter(
        1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  engine::Prefs::Close();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_ShippedRoomDraw)
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
