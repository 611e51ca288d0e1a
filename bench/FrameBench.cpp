// One frame of the loop with a busy but idle scene: 1,000 components that tick, 200 running
// tweens and 100 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "scene/World.h"
#include "tween/TweenService.h"
#include "tween/Tweens.h"

namespace {

struct Idle : engine::Component {
  int ticks = 0;
  void OnTick() override { ++ticks; }
};

struct Waiter : engine::Component {
  engine::Routine Loop() {
    for (;;) co_await engine::WaitSeconds(0.5);
  }
};

void BM_FrameWithIdleScene(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("idle").AddComponent<Idle>();
  std::vector<engine::Transform*> movers;
  for (int i = 0; i < 200; ++i) {
    auto& t = world.CreateObject("mover").transform();
    // Long tweens so that all 200 stay running for the whole measurement.
    engine::Tweens::Move(t, {100, 0, 0}, 1e6f);
  }
  for (int i = 0; i < 100; ++i) {
    auto* w = world.CreateObject("waiter").AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
  }
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(engine::TweenService::Of(world).ActiveCount());
}
BENCHMARK(BM_FrameWithIdleScene)->Unit(benchmark::kMicrosecond);

}  // namespace
