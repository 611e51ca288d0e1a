// The physics world's ray casts, overlap and closest-point queries, and its debug view.
#include <algorithm>
#include <cmath>

#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlaneQueries.h"
#include "physics/PlaneShape.h"

namespace engine {

using namespace planequeries;

// Keeps the nearest accepted fixture of one cast. The best pointer refers into colliders_, so it
// must be used before that vector changes.
class PhysicsWorld::ClosestRay : public b2RayCastCallback {
 public:
  ClosestRay(const PhysicsWorld& w, uint32_t mask, QueryTriggers q, b2Vec2 origin)
      : w_(w), mask_(mask), q_(q), origin_(origin) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
    const ColliderRec& r = w_.colliders_[f->GetUserData().pointer];
    // Box2D takes -1 as "ignore this fixture and go on", leaving the ray's length as it was; 0
    // would end the cast.
    if (!w_.PassesQuery(r, mask_, q_)) return -1;
    // Box2D reports no hit on a piece the ray starts inside, but it could still strike a
    // neighbouring piece of the same collider. Such a collider is therefore skipped as a whole.
    if (r.fixtures.size() > 1 && w_.ContainsPoint(r, origin_)) return -1;
    best = &r;
    point = p;
    normal = n;
    fraction = t;
    // Returning the fraction clips the ray there: after a hit at 0.4, nothing beyond 0.4 is
    // accepted, so the last fixture stored is the nearest.
    return t;
  }
  const ColliderRec* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;

 private:
  const PhysicsWorld& w_;
  uint32_t mask_;
  QueryTriggers q_;
  b2Vec2 origin_;
};

// Gathers every accepted fixture along the full ray. Hits arrive in the order of Box2D's tree walk
// and may repeat a slot, so RaycastAll has to sort them and drop repeats.
class PhysicsWorld::AllRays : public b2RayCastCallback {
 public:
  struct Hit {
    int slot;
    b2Vec2 point, normal;
    float fraction;
  };
  AllRays(const PhysicsWorld& w, uint32_t mask, QueryTriggers q, b2Vec2 origin)
      : w_(w), mask_(mask), q_(q), origin_(origin) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    int slot = static_cast<int>(f->GetUserData().pointer);
    const ColliderRec& r = w_.colliders_[slot];
    if (!w_.PassesQuery(r, mask_, q_)) return -1;
    if (r.fixtures.size() > 1 && w_.ContainsPoint(r, origin_)) return -1;
    hits.push_back({slot, point, normal, fraction});
    return 1;
  }
  std::vector<Hit> hits;

 private:
  const PhysicsWorld& w_;
  uint32_t mask_;
  QueryTriggers q_;
  b2Vec2 origin_;
};

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::PassesQuery(const ColliderRec& r, uint32_t mask, QueryTriggers q) const {
  if (q == QueryTriggers::Ignore && r.trigger) return false;
  // A handle that no longer resolves fails the query. For layer 3 and mask 8, 8 >> 3 leaves 1, so
  // the collider passes.
  const Collider* c = r.collider.Get();
  // The object's layer as it is now, not as of the last step.
  return c && ((mask >> c->gameObject().layer()) & 1u);
}

bool PhysicsWorld::ContainsPoint(const ColliderRec& r, b2Vec2 p) const {
  for (b2Fixture* f : r.fixtures)
    if (f->TestPoint(p)) return true;
  return false;
}

// Gives a length that takes a ray from origin past every fixture, whatever its direction. The
// world's box is cached and rebuilt only when boundsDirty_ is set, as the physics step does after
// moving bodies.
float PhysicsWorld::RayReach(Vec2 origin) {
  if (boundsDirty_) {
    bool any = false;
    for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB& box = f->GetAABB(0);
        if (!any)
          bounds_ = box;
        else
          bounds_.Combine(box);
        any = true;
      }
    // An inverted box marks a world without fixtures. The test below then returns 0, which
    // RaySegment refuses, so an unlimited ray there misses without a cast.
    if (!any) bounds_ = b2AABB{{1, 1}, {-1, -1}};
    boundsDirty_ = false;
  }
  if (bounds_.lowerBound.x > bounds_.upperBound.x) return 0;
  float far = 0;
  // The two low bits of i pick the corner. From (0, 0) with a box from (-3, -4) to (3, 4), each
  // corner is 5 away and the result is 6.
  for (int i = 0; i < 4; ++i) {
    float x = (i & 1) ? bounds_.upperBound.x : bounds_.lowerBound.x;
    float y = (i & 2) ? bounds_.upperBound.y : bounds_.lowerBound.y;
    far = std::max(far, std::hypot(x - origin.x, y - origin.y));
  }
  return far + 1;
}

void PhysicsWorld::FillHit(const ColliderRec& r, b2Vec2 point, b2Vec2 normal, float distance,
                           float z, RaycastHit& hit) const {
  hit.point = {point.x, point.y, z};
  hit.normal = {normal.x, normal.y, 0};
  hit.distance = distance;
  hit.hitCollider = r.collider;
  // The record must belong to a body, since its index is used directly.
  const BodyRec& b = bodies_[r.body];
  hit.hitRigidbody = b.rigidbody;
  hit.hitTransform = b.transform;
}

// Because the direction is normalized, a Box2D fraction times reach is a distance in the plane.
// Direction (3, 4) with maxDistance 10 from (0, 0) ends at (6, 8), and a fraction of 0.25 means
// 2.5. The end points are written only on success.
bool PhysicsWorld::RaySegment(Vec3 origin, Vec3 direction, float maxDistance, b2Vec2& p1,
                              b2Vec2& p2, float& reach) {
  Vec2 d = direction.XY();
  float len = d.Length();
  // A direction purely along z has no length in the plane. Writing the test negated also rejects
  // NaN.
  if (!(len > 1e-6f)) return false;
  d = d / len;
  // An unlimited ray reaches just past everything in the world.
  reach = maxDistance < 1e30f ? maxDistance : RayReach(origin.XY());
  if (!(reach > 0)) return false;
  p1 = {origin.x, origin.y};
  p2 = {origin.x + d.x * reach, origin.y + d.y * reach};
  return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  b2Vec2 p1, p2;
  float reach = 0;
  if (!RaySegment(origin, direction, maxDistance, p1, p2, reach)) return false;
  ClosestRay cb(*this, layerMask, triggers, p1);
  b2_->RayCast(&cb, p1, p2);
  // Recorded before the miss returns, so misses are drawn too, at their full length.
  if (recordRays_)
    rays_.push_back({origin.XY(), cb.best ? Vec2{cb.point.x, cb.point.y} : Vec2{p2.x, p2.y},
                     cb.best != nullptr});
  if (!cb.best) return false;
  if (hit) FillHit(*cb.best, cb.point, cb.normal, cb.fraction * reach, origin.z, *hit);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  b2Vec2 p1, p2;
  float reach = 0;
  if (!RaySegment(origin, direction, maxDistance, p1, p2, reach)) return out;
  AllRays cb(*this, layerMask, triggers, p1);
  b2_->RayCast(&cb, p1, p2);
  // One hit per collider, the nearest; nearest collider first.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
    // Equal fractions fall back to the slot, so the order doesn't depend on the tree walk.
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.slot < b.slot);
  });
  std::vector<int> seen;
  for (const AllRays::Hit& h : cb.hits) {
    // The hits are sorted, so the first one for a slot is its nearest and later ones are other
    // pieces of the same collider.
    if (std::find(seen.begin(), seen.end(), h.slot) != seen.end()) continue;
    seen.push_back(h.slot);
    RaycastHit hit;
    FillHit(colliders_[h.slot], h.point, h.normal, h.fraction * reach, origin.z, hit);
    out.push_back(hit);
  }
  if (recordRays_) rays_.push_back({origin.XY(), {p2.x, p2.y}, !out.empty()});
  return out;
}

// Finds candidates by bounding box, then tests the exact shapes. The shape must already be in
// world coordinates, as it is placed with the identity transform.
std::vector<Collider*> PhysicsWorld::Overlap(const b2Shape& shape, uint32_t mask, QueryTriggers q) {
  b2Transform id;
  id.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, id, 0);
  std::vector<b2Fixture*> found;
  QueryFn query([&](b2Fixture* f) {
    found.push_back(f);
    return true;
  });
  b2_->QueryAABB(&query, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : found) {
    const ColliderRec& r = colliders_[f->GetUserData().pointer];
    if (!PassesQuery(r, mask, q)) continue;
    Collider* c = r.collider.Get();
    // A collider may have several fixtures; once one has matched, the rest need no exact test.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (ShapesOverlap(&shape, id, f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  std::vector<PlaneShape> shapes;
  // The matrix carries only position and rotation; the size comes from halfExtents.
  PlaneShapes::AddBox(Mat4::TRS(center, orientation, Vec3::One()), {}, halfExtents, shapes);
  if (shapes.empty()) return {};
  std::vector<b2Vec2> pts;
  for (Vec2 p : shapes.front().points) pts.push_back(ToB2(p));
  // Box2D's Set needs a proper polygon, so a box that projects to an unusable one overlaps
  // nothing.
  if (!UsablePolygon(pts)) return {};
  b2PolygonShape poly;
  poly.Set(pts.data(), static_cast<int32>(pts.size()));
  return Overlap(poly, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  if (!(radius > 0)) return {};
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  return Overlap(circle, layerMask, triggers);
}

// Measures from a zero-radius circle at the point to each fixture and keeps the least distance.
// The z of the input is returned unchanged, and a collider with no slot or no fixtures gives back
// the point itself.
Vec3 PhysicsWorld::ClosestPoint(Vec3 point, const Collider& collider) const {
  if (collider.slot_ < 0) return point;
  const ColliderRec& r = colliders_[collider.slot_];
  b2CircleShape probe;
  probe.m_p.Set(point.x, point.y);
  probe.m_radius = 0;
  b2Transform id;
  id.SetIdentity();
  float best = 1e30f;
  b2Vec2 bestPoint{point.x, point.y};
  for (b2Fixture* f : r.fixtures) {
    b2Vec2 on;
    float d = CoreDistance(&probe, id, f->GetShape(), f->GetBody()->GetTransform(), &on);
    // For circles the distance runs to the centre, so the radius is applied here. With centre (0,
    // 0), radius 2 and point (5, 0), the distance 5 becomes 3 and the nearest point is (2, 0).
    if (f->GetShape()->GetType() == b2Shape::e_circle) {
      float radius = f->GetShape()->m_radius;
      if (d <= radius) return point;
      b2Vec2 dir = probe.m_p - on;
      dir.Normalize();
      on += radius * dir;
      d -= radius;
    } else if (d <= 1e-6f) {
      return point;
    }
    if (d < best) {
      best = d;
      bestPoint = on;
    }
  }
  return {bestPoint.x, bestPoint.y, point.z};
}

// --- debug view ----------------------------------------------------------------------------

void PhysicsWorld::DebugDraw(PhysicsDebugSink& sink) const {
  const Color kStatic{0.6f, 0.6f, 0.6f, 1}, kKinematic{0.4f, 0.6f, 1, 1},
      kDynamic{0.3f, 0.9f, 0.3f, 1}, kTrigger{1, 0.85f, 0.2f, 1}, kContact{1, 0.2f, 0.2f, 1},
      kRayMiss{0.3f, 0.9f, 0.9f, 1};
  for (const ColliderRec& r : colliders_) {
    if (!r.live || r.body < 0) continue;
    for (b2Fixture* f : r.fixtures) {
      const b2Body* b = f->GetBody();
      // The trigger colour takes precedence over the body type.
      Color c = r.trigger                          ? kTrigger
                : b->GetType() == b2_staticBody    ? kStatic
                : b->GetType() == b2_kinematicBody ? kKinematic
                                                   : kDynamic;
      const b2Transform& xf = b->GetTransform();
      if (f->GetShape()->GetType() == b2Shape::e_circle) {
        auto* s = static_cast<const b2CircleShape*>(f->GetShape());
        b2Vec2 p = b2Mul(xf, s->m_p);
        sink.Circle({p.x, p.y}, s->m_radius, c);
      } else {
        // This cast relies on every fixture that isn't a circle being a polygon.
        auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
        std::vector<Vec2> pts;
        for (int i = 0; i < s->m_count; ++i) {
          b2Vec2 p = b2Mul(xf, s->m_vertices[i]);
          pts.push_back({p.x, p.y});
        }
        sink.Polygon(pts, c);
      }
    }
  }
  // Trigger pairs store no contact points, so they add nothing here.
  for (const PairEntry& entry : pairIndex_)
    for (const ContactPoint& cp : pairs_[entry.slot].points) sink.Point(cp.point.XY(), kContact);
  // These are the rays recorded since OnFrameEnd last emptied the list.
  for (const Ray& ray : rays_) {
    sink.Segment(ray.from, ray.to, ray.hit ? kContact : kRayMiss);
    if (ray.hit) sink.Point(ray.to, kContact);
  }
}

}  // namespace engine
