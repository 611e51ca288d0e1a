// The physics system of a world: one Box2D world in the play plane (x, y), kept in step with
// the scene's bodies and colliders, stepped at the fixed step, with contact and trigger
// callbacks dispatched after each step and the queries behind engine::Physics.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "physics/Collision.h"
#include "physics/PhysicsDebugSink.h"
#include "physics/PlaneShape.h"
#include "physics/RaycastHit.h"
#include "scene/World.h"

namespace engine {

class Collider;
class Rigidbody;
class HingeJoint;

enum class QueryTriggers { Collide, Ignore };

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world's physics system, installed on first use.
  static PhysicsWorld& Of(World& world);

  void OnPhysicsStep(float dt) override;
  void OnFrameEnd() override;

  // --- queries (see engine::Physics for the contracts) -----------------------------------
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
               QueryTriggers triggers);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     uint32_t layerMask, QueryTriggers triggers);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                    uint32_t layerMask, QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                       QueryTriggers triggers);
  Vec3 ClosestPoint(Vec3 point, const Collider& collider) const;
  // Casts `count` rays from one origin (a vision cone's fan), each landing exactly where
  // Raycast with the same arguments lands: same collider, point, normal and distance. One
  // broad-phase query serves the whole fan. `out[i]` is ray i's hit, or an empty hit (no
  // collider) for a miss; returns how many rays hit. Allocates nothing once its scratch
  // storage has grown to the fan's size.
  size_t RaycastFan(Vec3 origin, const Vec3* directions, size_t count, float maxDistance,
                    uint32_t layerMask, QueryTriggers triggers, RaycastHit* out);

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  // Brings bodies and shapes up to date with the transforms now (every step does this).
  void SyncTransforms();

  // --- debug view ------------------------------------------------------------------------
  // While on, rays cast this frame are kept for DebugDraw until the frame ends.
  void SetRecordRays(bool on) { recordRays_ = on; }
  void DebugDraw(PhysicsDebugSink& sink) const;

  // The underlying simulation, for benchmarks and tools; do not add or remove bodies.
  b2World& box2d() { return *b2_; }
  uint64_t stepCount() const { return step_; }

  // --- internal: called by the components ------------------------------------------------
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  b2Body* BodyOf(const Rigidbody& rb) const;
  void BodySettingsChanged(Rigidbody& rb);
  Rigidbody* OwnerOf(const Collider& c) const;
  void AddJoint(HingeJoint& j);
  void RemoveJoint(HingeJoint& j);
  bool JointLive(const HingeJoint& j) const;

 private:
  // Records in a vector whose freed slots are reused, the last freed first.
  template <class T>
  class SlotList {
   public:
    int Acquire() {
      if (!free_.empty()) {
        int slot = free_.back();
        free_.pop_back();
        return slot;
      }
      items_.emplace_back();
      // The free list can then take every slot back without growing.
      free_.reserve(items_.capacity());
      return static_cast<int>(items_.size()) - 1;
    }
    // Frees the slot, its record reset.
    void Release(int slot) {
      items_[slot] = T();
      free_.push_back(slot);
    }
    // Frees the slot but keeps the record (and the storage it holds) for the next Acquire.
    void ReleaseKeeping(int slot) { free_.push_back(slot); }
    T& operator[](int slot) { return items_[slot]; }
    const T& operator[](int slot) const { return items_[slot]; }
    T& operator[](size_t slot) { return items_[slot]; }
    const T& operator[](size_t slot) const { return items_[slot]; }
    size_t size() const { return items_.size(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

   private:
    std::vector<T> items_;
    std::vector<int> free_;
  };

  struct BodyRec {
    Handle<Transform> transform;  // the object the body follows
    Handle<Rigidbody> rigidbody;  // empty for a scenery body of one collider
    b2Body* body = nullptr;
    uint64_t chainSig = 0;
    Quat frameRot;  // world rotation at body angle 0
    Vec3 frameScale;
    float frameMap[2][3] = {};  // how the transform mapped its axes into the plane at angle 0
    float angle = 0;
    int depth = 0;
    uint64_t movedAt = 0;
    b2Vec2 preStepVelocity{0, 0};  // sync pass that last moved it to follow its transform
    std::vector<int> colliders;
    bool live = false;
  };
  struct ColliderRec {
    Handle<Collider> collider;
    int body = -1;
    std::vector<b2Fixture*> fixtures;
    uint64_t relSig = 0;
    uint64_t epoch = 0;
    int layer = 0;
    bool trigger = false;
    bool dirty = true;
    bool live = false;
  };
  struct JointRec {
    Handle<HingeJoint> hinge;
    b2Joint* joint = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    bool live = false;
  };
  struct PairKey {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
  };
  // A touching or overlapping pair; its slot and its contact storage are reused.
  struct Pair {
    static constexpr size_t kPoints = 8;  // room for the usual pair's contacts up front
    Pair() { points.reserve(kPoints); }
    Handle<Collider> a, b;
    std::vector<ContactPoint> points;  // as seen by a
    Vec3 relVelocity;                  // b's velocity minus a's
    uint64_t seen = 0;
    bool begun = false;
  };
  struct PairEntry {
    PairKey key;
    int slot;
  };
  enum class Phase { Begin, Stay, End };
  // A callback to make after the step: the pair's record stays put until all are made.
  struct Event {
    PairKey key;
    int pair;
    Phase phase;
  };
  struct Frozen {
    b2Body* body;
    b2Vec2 at;
    bool x, y;
  };
  struct Ray {
    Vec2 from, to;
    bool hit;
  };
  class Filter;
  class Goodbye;
  class ClosestRay;
  class AllRays;
  struct FanCandidate {
    b2Fixture* fixture;
    int slot;
    b2Vec2 toCenter;  // unit, from the fan's origin towards the fixture's box
    float minCos;     // rays whose direction's cosine with toCenter is below this miss it
  };

  int NewBody(Transform& t, Rigidbody* rb);
  void DestroyBody(int slot);
  void SyncBody(BodyRec& r);
  void Reframe(BodyRec& r);
  void SyncCollider(int slot);
  void Rebuild(int slot);
  void DestroyFixtures(ColliderRec& r);
  int ResolveOwner(Collider& c);
  int EnsureBody(Rigidbody& rb);
  void ReattachBelow(GameObject& o);
  static Rigidbody* FindOwner(const Collider& c);
  void ApplyMass(BodyRec& r);
  void ConfigureBody(int slot);
  void SyncJoints();
  void DestroyJoint(JointRec& j);
  void WriteBack();
  void CollectPairs();
  void CollectTriggers();
  // The pair of `key`, made on first sight; and the live one, or nullptr.
  Pair& PairFor(const PairKey& key);
  Pair* FindPair(const PairKey& key);
  bool HasPair(const PairKey& key) const;
  void QueueEvents();
  void Dispatch(const Event& e);
  void Notify(int slot, const Handle<Collider>& self, const Event& e, bool asA);
  void RemovePairsOf(uint64_t colliderKey);
  bool PassesQuery(const ColliderRec& r, uint32_t mask, QueryTriggers q) const;
  bool ContainsPoint(const ColliderRec& r, b2Vec2 p) const;
  float RayReach(Vec2 origin);
  // The segment a ray query casts; false for no direction or no reach.
  bool RaySegment(Vec3 origin, Vec3 direction, float maxDistance, b2Vec2& p1, b2Vec2& p2,
                  float& reach);
  void FillHit(const ColliderRec& r, b2Vec2 point, b2Vec2 normal, float distance, float z,
               RaycastHit& hit) const;
  std::vector<Collider*> Overlap(const b2Shape& shape, uint32_t mask, QueryTriggers q);
  static uint64_t KeyOf(const Collider& c);

  std::unique_ptr<b2World> b2_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Goodbye> goodbye_;
  b2Body* ground_ = nullptr;
  SlotList<BodyRec> bodies_;
  SlotList<ColliderRec> colliders_;
  SlotList<JointRec> joints_;
  SlotList<Pair> pairs_;
  std::vector<PairEntry> pairIndex_;  // live pairs, sorted by key: the order events go out in
  std::vector<Ray> rays_;
  uint64_t epoch_ = 1;
  uint64_t step_ = 0;
  uint64_t syncPass_ = 0;
  b2AABB bounds_{};
  bool boundsDirty_ = true;
  bool recordRays_ = false;

  // Scratch storage of the per-step passes, kept so that a step allocates nothing.
  std::vector<Event> events_;
  std::vector<int> endedPairs_;
  std::vector<Frozen> frozen_;
  std::vector<int> moved_;
  std::vector<int> reframed_;  // a stack: a rebuild may reframe another body
  std::vector<b2Fixture*> found_;
  std::vector<FanCandidate> fan_;
  std::vector<PlaneShape> shapes_;
  std::vector<Handle<Component>> targets_;  // a stack: one run of entries per Notify
  Collision collision_;
  int notifyDepth_ = 0;
};

}  // namespace engine
