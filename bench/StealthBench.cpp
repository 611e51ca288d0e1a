// The busiest stealth room (10: three guards, two cameras, two platforms, the boss) on the
// shipped play scene: its cones' fans cast three ways side by side in one run (a raw Box2D
// closest-hit ray per ray, Physics::Raycast per ray, the fan caster per cone), and the room's
// whole frame with drawing off (logic, physics, cones, meshes).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "math/Quat.h"
#include "modes/stealth/LineOfSight.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "prefs/Prefs.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "ui/GAME_MODE.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// One cone's rays, copied out of the scene once, so the three ways of casting need not ask the
// cone again while the clock runs.
struct Fan {
  engine::Vec3 origin;
  std::vector<engine::Vec3> dirs;
  float reach;
  uint32_t mask;
};

// The shipped play scene in stealth mode on room 10, two seconds in (guards walking, cameras
// sweeping, platforms moving, the home screen up).
struct StealthRoom {
  engine::World world;
  std::vector<Fan> fans;
  size_t rays = 0;

  StealthRoom() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Prefs and launch mode are filled in before the content and scenes start, so the room comes
    // up with them already in place.
    engine::Prefs::SetInt("TUT_ROOM_1", 1);
    engine::Prefs::SetInt("Level_Stealth", 10);
    engine::LaunchOptions::Get().mode = "stealth";
    engine::GameSetup::LoadContent(world, {});
    engine::GameSetup::InstallSystems(world);
    engine::GameSetup::StartScenes(world, true);
    for (int i = 0; i < 120; ++i) world.Frame(kFrameSeconds);
    for (auto* cone : world.FindObjectsOfType<Vantor::Stealth::LineOfSight>()) {
      const engine::Transform& t = cone->transform();
      Fan f{t.position(), {}, cone->_maxDistance, cone->_cullingMask.value};
      for (int i = 0; i < cone->RayCount(); ++i)
        f.dirs.push_back(engine::Quat::AngleAxis(cone->RayAngle(i), t.up()) * t.forward());
      rays += f.dirs.size();
      fans.push_back(std::move(f));
    }
  }
  // Mode, GameMode and prefs outlive the room, so they are cleared here; otherwise a benchmark run
  // later in the same process would start with this room's settings.
  ~StealthRoom() {
    engine::LaunchOptions::Get().mode.clear();
    Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::NORMAL;
    engine::Prefs::DeleteAll();
  }
};

class Closest : public b2RayCastCallback {
 public:
  // Returning the fraction clips the ray at this hit, so Box2D goes on to report only nearer
  // fixtures. One ray may therefore add several to hits: it counts reports, not rays that hit.
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
    ++hits;
    return fraction;
  }
  int64_t hits = 0;
};

// Rays times iterations is the number cast in the whole run. kIsRate divides it by the elapsed
// time and kInvert turns that over into seconds per ray: 200 rays over 1000 iterations in 0.02 s
// give 1e-7, or 100 ns.
void PerRay(benchmark::State& state, const StealthRoom& room) {
  state.counters["rays"] = static_cast<double>(room.rays);
  state.counters["ns_per_ray"] = benchmark::Counter(
      static_cast<double>(room.rays) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StealthFansRawBox2D(benchmark::State& state) {
  StealthRoom room;
  b2World& b2 = engine::PhysicsWorld::Of(room.world).box2d();
  Closest cb;
  for (auto _ : state)
    for (const Fan& f : room.fans)
      for (const engine::Vec3& d : f.dirs) {
        // Box2D wants two end points, so the direction is flattened to XY, made unit length and
        // scaled by the reach: (3, 4) becomes (0.6, 0.8), which at reach 10 ends 6 along x and 8
        // along y from the origin. The mask plays no part here.
        const engine::Vec2 u = d.XY() / d.XY().Length();
        b2.RayCast(&cb, {f.origin.x, f.origin.y},
                   {f.origin.x + u.x * f.reach, f.origin.y + u.y * f.reach});
      }
  benchmark::DoNotOptimize(cb.hits);
  PerRay(state, room);
}
BENCHMARK(BM_StealthFansRawBox2D)->Unit(benchmark::kMicrosecond);

void BM_StealthFansRaycast(benchmark::State& state) {
  StealthRoom room;
  engine::RaycastHit hit;
  int64_t hits = 0;
  for (auto _ : state)
    for (const Fan& f : room.fans)
      for (const engine::Vec3& d : f.dirs)
        hits += engine::Physics::Raycast(f.origin, d, hit, f.reach, f.mask);
  benchmark::DoNotOptimize(hits);
  PerRay(state, room);
}
BENCHMARK(BM_StealthFansRaycast)->Unit(benchmark::kMicrosecond);

void BM_StealthFansCaster(benchmark::State& state) {
  StealthRoom room;
  // Allocated once and reused by each fan, so the timed loop makes no result buffer of its own.
  std::vector<engine::RaycastHit> out(400);
  size_t hits = 0;
  for (auto _ : state)
    for (const Fan& f : room.fans)
      hits += engine::Physics::RaycastFan(f.origin, f.dirs.data(), f.dirs.size(), f.reach, f.mask,
                                          engine::QueryTriggers::Collide, out.data());
  benchmark::DoNotOptimize(hits);
  PerRay(state, room);
}
BENCHMARK(BM_StealthFansCaster)->Unit(benchmark::kMicrosecond);

void BM_StealthRoomFrame(benchmark::State& state) {
  StealthRoom room;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The room plays on from one iteration to the next, so the figure is a mean over successive
    // frames, not one frame repeated.
    room.world.Frame(kFrameSeconds);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["cones"] = static_cast<double>(room.fans.size());
  // Mean frame time over the 1/60 s budget: 2 ms gives 0.12.
  state.counters["share_of_frame"] =
      state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
}
BENCHMARK(BM_StealthRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
