// Whole fans of rays from one origin, for vision cones: one broad-phase query over the fan's
// bounds, candidates culled per ray by the angle their box subtends, and Box2D's own shape ray
// casts with the segment Raycast would use, so every hit matches Raycast's bit for bit.
#include <cmath>

#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlaneQueries.h"

namespace engine {

using namespace planequeries;

namespace {

// Two fixtures whose fractions on a ray lie this close could be reported in either order by
// Box2D's tree walk; such a ray is cast the ordinary way so the winner is Box2D's own.
constexpr float kTie = 1e-5f;

}  // namespace

size_t PhysicsWorld::RaycastFan(Vec3 origin, const Vec3* directions, size_t count,
                                float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                                RaycastHit* out) {
  if (count == 0) return 0;
  const b2Vec2 o{origin.x, origin.y};

  // The fan's bounds: the origin and every ray's far end.
  b2AABB bounds{o, o};
  for (size_t i = 0; i < count; ++i) {
    b2Vec2 p1, p2;
    float reach = 0;
    if (!RaySegment(origin, directions[i], maxDistance, p1, p2, reach)) continue;
    bounds.lowerBound = b2Min(bounds.lowerBound, p2);
    bounds.upperBound = b2Max(bounds.upperBound, p2);
  }

  fan_.clear();
  QueryFn query([&](b2Fixture* f) {
    const int slot = static_cast<int>(f->GetUserData().pointer);
    const ColliderRec& r = colliders_[slot];
    if (!PassesQuery(r, layerMask, triggers)) return true;
    // Raycast skips a many-piece collider around the origin whichever piece it strikes.
    if (r.fixtures.size() > 1 && ContainsPoint(r, o)) return true;
    const b2AABB& box = f->GetAABB(0);
    const b2Vec2 c = box.GetCenter();
    const b2Vec2 v = c - o;
    const float dist = v.Length();
    const float radius = box.GetExtents().Length();
    FanCandidate cand{f, slot, {0, 0}, -2};  // -2: every ray is tested
    // Outside the box's circumscribed circle the box is seen within a half-angle of
    // asin(radius / dist) about the direction to its centre.
    if (dist > radius * 1.001f + 1e-4f) {
      const float s = radius / dist;
      cand.toCenter = {v.x / dist, v.y / dist};
      cand.minCos = std::sqrt(std::max(0.0f, 1 - s * s)) - 1e-4f;
    }
    fan_.push_back(cand);
    return true;
  });
  b2_->QueryAABB(&query, bounds);

  size_t hits = 0;
  for (size_t i = 0; i < count; ++i) {
    RaycastHit& hit = out[i];
    hit = RaycastHit{};
    b2Vec2 p1, p2;
    float reach = 0;
    if (!RaySegment(origin, directions[i], maxDistance, p1, p2, reach)) continue;
    const b2Vec2 dir{(p2.x - p1.x) / reach, (p2.y - p1.y) / reach};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    const FanCandidate* best = nullptr;
    b2RayCastOutput bestOut{};
    float second = 2;
    for (const FanCandidate& cand : fan_) {
      if (b2Dot(dir, cand.toCenter) < cand.minCos) continue;
      b2RayCastOutput o2;
      if (!cand.fixture->RayCast(&o2, input, 0)) continue;
      if (!best || o2.fraction < bestOut.fraction) {
        if (best) second = bestOut.fraction;
        best = &cand;
        bestOut = o2;
      } else if (o2.fraction < second) {
        second = o2.fraction;
      }
    }
    if (best && second - bestOut.fraction <= kTie) {
      // A near tie: let Box2D's own walk decide, as Raycast does.
      const bool record = recordRays_;
      recordRays_ = false;
      const bool struck = Raycast(origin, directions[i], &hit, maxDistance, layerMask, triggers);
      recordRays_ = record;
      if (!struck) hit = RaycastHit{};
      hits += struck;
    } else if (best) {
      const float t = bestOut.fraction;
      // Box2D's own arithmetic for the point of a reported fixture.
      const b2Vec2 point = (1.0f - t) * input.p1 + t * input.p2;
      FillHit(colliders_[best->slot], point, bestOut.normal, t * reach, origin.z, hit);
      ++hits;
    }
    if (recordRays_)
      rays_.push_back({origin.XY(), hit.hitCollider ? hit.point.XY() : Vec2{p2.x, p2.y},
                       static_cast<bool>(hit.hitCollider)});
  }
  return hits;
}

}  // namespace engine
