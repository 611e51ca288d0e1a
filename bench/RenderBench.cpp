// Drawing the content render test scene (meshes, rope, cone, particles) into the software
// target at the default portrait size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/RenderSystem.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace {

// The content folder: $VANTOR_CONTENT, or the nearest "content" above the working folder.
std::filesystem::path ContentRoot() {
  if (const char* env = std::getenv("VANTOR_CONTENT")) return env;
  for (auto p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p / "content/Test/Render/Scene.json")) return p / "content";
    if (p == p.parent_path()) break;
  }
  return "content";
}

void BM_RenderTestScene(benchmark::State& state) {
  engine::Resources::SetRoots({ContentRoot()});
  engine::World world;
  auto& rs = engine::RenderSystem::Of(world);
  std::string error;
  if (!rs.CreateSoftwareTarget(int(state.range(0)), int(state.range(1)), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto tmpl = engine::Resources::LoadTemplate("Test/Render/Scene");
  if (!tmpl) {
    state.SkipWithError("no Test/Render/Scene");
    return;
  }
  world.Instantiate(*tmpl);
  rs.SetEnabled(false);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);  // particles under way
  for (auto _ : state) rs.DrawFrame();
  state.counters["triangles"] = rs.trianglesLastFrame();
  engine::Resources::ClearCache();
}
BENCHMARK(BM_RenderTestScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
