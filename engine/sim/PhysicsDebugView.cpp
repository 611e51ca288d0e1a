/*
 * Install switches on the debug lines and the recording of rays, then registers a provider. When
 * called, the provider wraps the given DebugDraw in a short-lived Sink and has the physics world
 * draw into it. Sink gives the flat shapes it receives one fixed depth and passes them on as
 * polygons, circles and lines.
 */
#include "sim/PhysicsDebugView.h"

#include "physics/PhysicsDebugSink.h"
#include "physics/PhysicsWorld.h"
#include "render/DebugDraw.h"
#include "render/RenderSystem.h"

namespace engine::PhysicsDebugView {

namespace {

// Physics is flat; the lines are drawn where gameplay happens.
constexpr float kPlaneZ = -6.9f;

class Sink : public PhysicsDebugSink {
 public:
  explicit Sink(DebugDraw& d) : draw_(d) {}
  void Polygon(const std::vector<Vec2>& points, Color color) override {
    std::vector<Vec3> p;
    p.reserve(points.size());
    for (Vec2 v : points) p.emplace_back(v, kPlaneZ);
    draw_.AddPolygon(p, color, true);
  }
  void Circle(Vec2 center, float radius, Color color) override {
    draw_.AddCircle(Vec3(center, kPlaneZ), radius, color);
  }
  void Segment(Vec2 a, Vec2 b, Color color) override {
    draw_.AddLine(Vec3(a, kPlaneZ), Vec3(b, kPlaneZ), color);
  }
  void Point(Vec2 p, Color color) override { draw_.AddCircle(Vec3(p, kPlaneZ), 0.05f, color, 8); }

 private:
  DebugDraw& draw_;
};

}  // namespace

void Install(World& world) {
  DebugDraw& debug = RenderSystem::Of(world).debugDraw();
  debug.SetEnabled(true);
  PhysicsWorld::Of(world).SetRecordRays(true);
  // The provider runs after Install has returned and keeps only this pointer, so the world must
  // still exist whenever it is called.
  World* w = &world;
  debug.AddProvider([w](DebugDraw& d) {
    Sink sink(d);
    PhysicsWorld::Of(*w).DebugDraw(sink);
  });
}

}  // namespace engine::PhysicsDebugView
