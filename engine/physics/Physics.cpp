/*
 * Forwards static calls to the physics world of the current World, which is looked up again on
 * each call, so no world is cached here and a change of current world takes effect at once.
 * Closest points are the exception: they are asked of the collider itself. Vectors and masks pass
 * through unchanged, apart from gravity, which is held in two dimensions.
 */
#include "physics/Physics.h"

#include "physics/Collider.h"
#include "scene/Layers.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
}  // namespace

uint32_t Physics::DefaultRaycastLayers() {
  int ignore = Layers::NameToLayer("Ignore Raycast");
  // A negative index means no layer has that name, and it must not reach the shift. If the index
  // were 2, the mask would be ~4, every bit but the third.
  return ignore < 0 ? kAllLayers : ~(1u << ignore);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  // The null pointer tells the world to skip filling in a hit; the cast itself is the same.
  return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

size_t Physics::RaycastFan(Vec3 origin, const Vec3* directions, size_t count, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers, RaycastHit* out) {
  return Current().RaycastFan(origin, directions, count, maxDistance, layerMask, triggers, out);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                           uint32_t layerMask, QueryTriggers triggers) {
  return Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  return Current().OverlapSphere(center, radius, layerMask, triggers);
}

Vec3 Physics::ClosestPoint(Vec3 point, const Collider& collider) {
  return collider.ClosestPoint(point);
}

// The z part is lost in SetGravity and reads back as 0.
Vec3 Physics::gravity() { return Vec3(Current().gravity(), 0); }
void Physics::SetGravity(Vec3 g) { Current().SetGravity(g.XY()); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
