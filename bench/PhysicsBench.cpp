// The engine's ray cast against a room of 150 colliders, side by side with a raw Box2D
// closest-hit ray cast on the very same b2World and the same rays: the difference is the
// engine's own cost per ray (layer mask, trigger and origin checks, the hit's handles).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/World.h"

namespace {

using namespace engine;

constexpr float kRayLength = 20;
constexpr size_t kRays = 1024;

// A small fixed generator, so both benchmarks and every run see the same room and rays.
struct Lcg {
  uint32_t s = 12345;
  float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
  }
};

struct Room {
  World world;
  std::vector<std::pair<Vec3, Vec3>> rays;

  Room() {
    Lcg r;
    for (int i = 0; i < 150; ++i) {
      GameObject& o = world.CreateObject("c" + std::to_string(i));
      o.transform().SetPosition({r.Next(-20, 20), r.Next(-30, 30), -6.9f});
      o.transform().SetEulerAngles({0, 0, r.Next(0, 90)});
      o.SetLayer(i % 4);
      if (i % 5 == 0) {
        o.AddComponent<SphereCollider>()->SetRadius(r.Next(0.3f, 1.2f));
      } else if (i % 7 == 0) {
        auto* c = o.AddComponent<CapsuleCollider>();
        c->SetDirection(i % 2 ? CapsuleAxis::X : CapsuleAxis::Y);
        c->SetRadius(0.3f);
        c->SetHeight(r.Next(1, 3));
      } else {
        auto* b = o.AddComponent<BoxCollider>();
        b->SetSize({r.Next(0.5f, 4), r.Next(0.5f, 4), 1});
        b->SetIsTrigger(i % 10 == 1);
      }
      if (i % 15 == 0) o.AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    world.Frame(0.02);
    for (size_t i = 0; i < kRays; ++i) {
      Vec3 from{r.Next(-20, 20), r.Next(-30, 30), -6.9f};
      float a = r.Next(0, 6.2831853f);
      rays.push_back({from, {std::cos(a), std::sin(a), 0}});
    }
  }
};

Room& TheRoom() {
  static Room room;
  return room;
}

class RawClosest : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
    fixture = f;
    point = p;
    normal = n;
    fraction = t;
    return t;
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
};

void BM_EngineRaycast(benchmark::State& state) {
  Room& room = TheRoom();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& [from, dir] = room.rays[i++ % kRays];
    RaycastHit hit;
    hits += Physics::Raycast(from, dir, hit, kRayLength, kAllLayers);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(i));
}
BENCHMARK(BM_EngineRaycast);

void BM_RawBox2dRaycast(benchmark::State& state) {
  Room& room = TheRoom();
  b2World& b2 = PhysicsWorld::Of(room.world).box2d();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& [from, dir] = room.rays[i++ % kRays];
    RawClosest cb;
    b2Vec2 p1{from.x, from.y};
    b2Vec2 p2{from.x + dir.x * kRayLength, from.y + dir.y * kRayLength};
    b2.RayCast(&cb, p1, p2);
    hits += cb.fixture != nullptr;
    benchmark::DoNotOptimize(cb);
  }
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(i));
}
BENCHMARK(BM_RawBox2dRaycast);

}  // namespace
