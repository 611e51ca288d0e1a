// The static physics calls the game makes, on the current world: ray casts, overlap
// queries, closest points and gravity. Queries see bodies where the last physics step (or
// SyncTransforms) put them, and objects' layers as they are now.
#pragma once

#include <vector>

#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  // Every layer but "Ignore Raycast".
  static uint32_t DefaultRaycastLayers();

  // The first collider the ray meets within `maxDistance` (unlimited by default), measured
  // in the play plane along the direction's x, y. Colliders containing the origin are not
  // hit; triggers are unless `triggers` says Ignore.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfiniteDistance,
                      uint32_t layerMask = DefaultRaycastLayers(),
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                      uint32_t layerMask = DefaultRaycastLayers(),
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider on the ray, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                            float maxDistance = kInfiniteDistance,
                                            uint32_t layerMask = DefaultRaycastLayers(),
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // A fan of rays from one origin, each hit exactly as Raycast would find it; see
  // PhysicsWorld::RaycastFan.
  static size_t RaycastFan(Vec3 origin, const Vec3* directions, size_t count, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers, RaycastHit* out);
  // Colliders overlapping the box (or sphere) as it lies in the play plane. The pointers
  // are valid until objects are next destroyed.
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents,
                                           Quat orientation = Quat::Identity(),
                                           uint32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  // The point of `collider` nearest to `point` (the point itself when inside).
  static Vec3 ClosestPoint(Vec3 point, const Collider& collider);

  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  static void SyncTransforms();
};

}  // namespace engine
