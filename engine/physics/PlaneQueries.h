// Box2D helpers shared by the physics world's step and its queries: overlap and distance
// tests on the shapes' cores, polygon checks, and a query callback from a lambda.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "math/Vec.h"

namespace engine::planequeries {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

inline float CircleRadius(const b2Shape* s) {
  return s->GetType() == b2Shape::e_circle ? s->m_radius : 0;
}

// Distance between the shapes' cores, polygon skins left out, so that triggers and queries
// see the outlines the content gave.
inline float CoreDistance(const b2Shape* a, const b2Transform& xa, const b2Shape* b,
                          const b2Transform& xb, b2Vec2* onB = nullptr) {
  b2DistanceInput in;
  in.proxyA.Set(a, 0);
  in.proxyB.Set(b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (onB) *onB = out.pointB;
  return out.distance;
}

inline bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b,
                          const b2Transform& xb) {
  return CoreDistance(a, xa, b, xb) < CircleRadius(a) + CircleRadius(b) + 1e-5f;
}

// Box2D welds points closer than half a slop and falls back to a unit box for what is
// left; such slivers are dropped instead.
inline bool UsablePolygon(const b2Vec2* p, size_t n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  for (size_t i = 0; i < n; ++i)
    if (b2DistanceSquared(p[i], p[(i + 1) % n]) < b2_linearSlop * b2_linearSlop) return false;
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += b2Cross(p[i], p[(i + 1) % n]);
  return area * 0.5f > 1e-6f;
}
inline bool UsablePolygon(const std::vector<b2Vec2>& p) { return UsablePolygon(p.data(), p.size()); }

template <class F>
class QueryFn : public b2QueryCallback {
 public:
  explicit QueryFn(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

 private:
  F f_;
};

}  // namespace engine::planequeries
