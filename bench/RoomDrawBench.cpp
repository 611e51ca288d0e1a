// Drawing what a player sees into the software target: the shipped play scene on campaign room 8
// (the busiest room, four sword enemies) behind the home screen, at portrait sizes. Logic runs
// once to set the scene; each iteration draws one frame. The third argument 0 draws through
// SDL's own software rasteriser instead of ours, for the side-by-side figure. The effects case
// draws the same room mid-fight: a kill's hit and blood, an explosion, a coin burst and web
// puffs, a tenth of a second into their lives.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Log.h"
#include "prefs/Prefs.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "render/RenderSystem.h"
#include "render/SoftwareRaster.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "sim/GameSetup.h"

namespace {

// The effects a fight leaves on screen, placed across the middle of the camera's view.
int AddEffects(engine::World& world) {
  engine::Camera* cam = engine::Camera::Main(world);
  if (!cam) return 0;
  const engine::Transform& eye = cam->transform();
  const engine::Vec3 fwd = eye.forward();
  const float ahead = std::abs(fwd.z) > 1e-3f ? (-6.9f - eye.position().z) / fwd.z : 10.0f;
  const engine::Vec3 centre = eye.position() + fwd * ahead;
  const char* kinds[] = {"Effects/HitSpark", "Effects/Blood",    "Effects/Explosion",
                         "Effects/GetMoney", "Effects/WebPuff", "Effects/HitSpark",
                         "Effects/Blood"};
  int i = 0;
  for (const char* path : kinds) {
    engine::Handle<engine::GameObject> t = engine::Resources::LoadTemplate(path);
    if (!t) continue;
    const engine::Vec3 at = centre + engine::Vec3{float(i % 3 - 1) * 1.5f, float(i / 3 - 1) * 2.0f, 0};
    world.Instantiate(*t.Get(), at, engine::Quat::Identity());
    ++i;
  }
  for (int f = 0; f < 6; ++f) world.Frame(1.0 / 60);
  int particles = 0;
  for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>())
    particles += p->particleCount();
  return particles;
}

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
    if (state.range(3)) state.counters["particles"] = AddEffects(world);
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
    ->ArgNames({"w", "h", "ours", "effects"})
    ->Args({540, 960, 1, 0})
    ->Args({1080, 1920, 1, 0})
    ->Args({540, 960, 0, 0})
    ->Args({1080, 1920, 0, 0})
    ->Args({540, 960, 1, 1})
    ->Args({1080, 2340, 1, 0})
    ->Args({1080, 2340, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
