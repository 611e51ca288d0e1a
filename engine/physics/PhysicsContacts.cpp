// The step of the physics world and its contact callbacks: touching pairs and trigger
// overlaps collected after Box2D's step, then begin, stay and end entries called in the
// pairs' order, never from inside Box2D.
#include <algorithm>

#include "physics/Collider.h"
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlaneQueries.h"
#include "physics/Rigidbody.h"

namespace engine {

using namespace planequeries;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  ++step_;
  SyncTransforms();

  std::vector<Frozen>& frozen = frozen_;
  frozen.clear();
  for (BodyRec& r : bodies_)
    if (r.live) r.preStepVelocity = r.body->GetLinearVelocity();
  for (BodyRec& r : bodies_) {
    Rigidbody* rb = r.rigidbody.Get();
    if (!r.live || !rb || r.body->GetType() != b2_dynamicBody) continue;
    bool fx = rb->constraints_.bits & RigidbodyConstraints::FreezePositionX;
    bool fy = rb->constraints_.bits & RigidbodyConstraints::FreezePositionY;
    if (!fx && !fy) continue;
    b2Vec2 v = r.body->GetLinearVelocity();
    r.body->SetLinearVelocity({fx ? 0 : v.x, fy ? 0 : v.y});
    frozen.push_back({r.body, r.body->GetPosition(), fx, fy});
  }

  b2_->Step(dt, kVelocityIterations, kPositionIterations);

  for (const Frozen& f : frozen) {
    b2Vec2 p = f.body->GetPosition();
    b2Vec2 v = f.body->GetLinearVelocity();
    f.body->SetTransform({f.x ? f.at.x : p.x, f.y ? f.at.y : p.y}, f.body->GetAngle());
    f.body->SetLinearVelocity({f.x ? 0 : v.x, f.y ? 0 : v.y});
  }
  boundsDirty_ = true;
  WriteBack();
  CollectPairs();
  CollectTriggers();

  QueueEvents();
  for (const Event& e : events_) Dispatch(e);
  // Ended pairs kept their records for the callbacks; now their slots may be reused.
  for (int slot : endedPairs_) pairs_.ReleaseKeeping(slot);
  endedPairs_.clear();
}

void PhysicsWorld::OnFrameEnd() { rays_.clear(); }

void PhysicsWorld::CollectPairs() {
  for (b2Contact* c = b2_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    int sa = static_cast<int>(fa->GetUserData().pointer);
    int sb = static_cast<int>(fb->GetUserData().pointer);
    Collider* ca = colliders_[sa].collider.Get();
    Collider* cb = colliders_[sb].collider.Get();
    if (!ca || !cb || ca == cb) continue;
    bool swap = KeyOf(*ca) > KeyOf(*cb);
    if (swap) {
      std::swap(ca, cb);
      std::swap(sa, sb);
      std::swap(fa, fb);
    }
    Pair& p = PairFor(PairKey{KeyOf(*ca), KeyOf(*cb), false});
    if (p.seen != step_) {
      p.seen = step_;
      p.a = ca;
      p.b = cb;
      p.points.clear();
      // Velocities from before the step: after it, the solver has already stopped the impact.
      b2Vec2 va = bodies_[colliders_[sa].body].preStepVelocity;
      b2Vec2 vb = bodies_[colliders_[sb].body].preStepVelocity;
      p.relVelocity = {vb.x - va.x, vb.y - va.y, 0};
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from its fixture A to B; ours points from b towards a.
    b2Vec2 n = swap ? wm.normal : -wm.normal;
    float z = ca->transform().position().z;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i)
      p.points.push_back({{wm.points[i].x, wm.points[i].y, z}, {n.x, n.y, 0}, wm.separations[i]});
  }
}

void PhysicsWorld::CollectTriggers() {
  std::vector<b2Fixture*>& found = found_;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const ColliderRec& r = colliders_[i];
    if (!r.live || !r.trigger || r.fixtures.empty() || r.body < 0) continue;
    Collider* self = r.collider.Get();
    if (!self) continue;
    for (b2Fixture* f : r.fixtures) {
      found.clear();
      QueryFn query([&](b2Fixture* g) {
        found.push_back(g);
        return true;
      });
      b2_->QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : found) {
        int so = static_cast<int>(g->GetUserData().pointer);
        const ColliderRec& o = colliders_[so];
        if (so == static_cast<int>(i) || o.body == r.body || o.body < 0) continue;
        // A kinematic or even a fixed trigger still sees what enters it, so long as one of
        // the two has a body.
        if (!bodies_[r.body].rigidbody && !bodies_[o.body].rigidbody) continue;
        if (!PhysicsSettings::LayersCollide(r.layer, o.layer)) continue;
        Collider* other = o.collider.Get();
        if (!other) continue;
        bool swap = KeyOf(*self) > KeyOf(*other);
        PairKey key{swap ? KeyOf(*other) : KeyOf(*self), swap ? KeyOf(*self) : KeyOf(*other), true};
        if (const Pair* seen = FindPair(key); seen && seen->seen == step_) continue;
        if (!ShapesOverlap(f->GetShape(), f->GetBody()->GetTransform(), g->GetShape(),
                           g->GetBody()->GetTransform()))
          continue;
        Pair& p = PairFor(key);
        p.seen = step_;
        p.a = swap ? other : self;
        p.b = swap ? self : other;
      }
    }
  }
}

// --- pairs ---------------------------------------------------------------------------------

namespace {
template <class Entry, class Key>
auto LowerBound(std::vector<Entry>& index, const Key& key) {
  return std::lower_bound(index.begin(), index.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}
}  // namespace

PhysicsWorld::Pair& PhysicsWorld::PairFor(const PairKey& key) {
  auto at = LowerBound(pairIndex_, key);
  if (at != pairIndex_.end() && at->key == key) return pairs_[at->slot];
  const auto pos = at - pairIndex_.begin();
  const int slot = pairs_.Acquire();
  // A reused record keeps its contact storage, emptied.
  Pair& p = pairs_[slot];
  p.a = nullptr;
  p.b = nullptr;
  p.points.clear();
  p.relVelocity = {};
  p.seen = 0;
  p.begun = false;
  pairIndex_.insert(pairIndex_.begin() + pos, PairEntry{key, slot});
  return p;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(const PairKey& key) {
  auto at = LowerBound(pairIndex_, key);
  return at != pairIndex_.end() && at->key == key ? &pairs_[at->slot] : nullptr;
}

bool PhysicsWorld::HasPair(const PairKey& key) const {
  auto at = std::lower_bound(pairIndex_.begin(), pairIndex_.end(), key,
                             [](const PairEntry& e, const PairKey& k) { return e.key < k; });
  return at != pairIndex_.end() && at->key == key;
}

void PhysicsWorld::QueueEvents() {
  events_.clear();
  size_t kept = 0;
  for (const PairEntry entry : pairIndex_) {
    Pair& p = pairs_[entry.slot];
    if (p.seen == step_) {
      events_.push_back({entry.key, entry.slot, p.begun ? Phase::Stay : Phase::Begin});
      p.begun = true;
      pairIndex_[kept++] = entry;
    } else {
      events_.push_back({entry.key, entry.slot, Phase::End});
      endedPairs_.push_back(entry.slot);
    }
  }
  pairIndex_.resize(kept);
}

void PhysicsWorld::RemovePairsOf(uint64_t key) {
  size_t kept = 0;
  for (const PairEntry entry : pairIndex_) {
    if (entry.key.a == key || entry.key.b == key)
      pairs_.ReleaseKeeping(entry.slot);
    else
      pairIndex_[kept++] = entry;
  }
  pairIndex_.resize(kept);
}

// --- dispatch ------------------------------------------------------------------------------

void PhysicsWorld::Dispatch(const Event& e) {
  // No pair is made while callbacks run, so the record stays where it is.
  const Pair& pair = pairs_[e.pair];
  auto live = [&] {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b || a->slot_ < 0 || b->slot_ < 0) return false;
    return e.phase == Phase::End || HasPair(e.key);
  };
  if (!live()) return;
  Notify(pair.a.Get()->slot_, pair.a, e, true);
  if (!live()) return;
  Notify(pair.b.Get()->slot_, pair.b, e, false);
}

void PhysicsWorld::Notify(int slot, const Handle<Collider>& self, const Event& e, bool asA) {
  const Pair& pair = pairs_[e.pair];
  Collider* me = self.Get();
  const Handle<Collider>& otherH = asA ? pair.b : pair.a;
  Collider* other = otherH.Get();
  // A body switched off by an earlier entry leaves its colliders without one until the
  // next step.
  static const BodyRec kNone;
  int mineAt = colliders_[slot].body, theirsAt = colliders_[other->slot_].body;
  const BodyRec& mine = mineAt >= 0 ? bodies_[mineAt] : kNone;
  const BodyRec& theirs = theirsAt >= 0 ? bodies_[theirsAt] : kNone;

  // The world's own collision record, unless an entry made a nested call.
  Collision nested;
  Collision& collision = notifyDepth_ == 0 ? collision_ : nested;
  if (!e.key.trigger) {
    collision.otherCollider = other;
    collision.otherRigidbody = theirs.rigidbody;
    collision.otherObject =
        theirs.transform ? &theirs.transform->gameObject() : &other->gameObject();
    collision.relativeVelocity = asA ? pair.relVelocity : -pair.relVelocity;
    collision.contacts.assign(pair.points.begin(), pair.points.end());
    if (!asA) {
      float z = me->transform().position().z;
      for (ContactPoint& cp : collision.contacts) {
        cp.normal = -cp.normal;
        cp.point.z = z;
      }
    }
  }

  // The entries to call, as handles (an entry may destroy the next one), on a stack that
  // a nested call would push onto.
  struct Frame {
    PhysicsWorld& w;
    size_t base;
    ~Frame() {
      w.targets_.resize(base);
      --w.notifyDepth_;
    }
  } frame{*this, targets_.size()};
  ++notifyDepth_;
  // Components whose entry for this phase was found empty are left out: calling them does
  // nothing.
  const bool trig = e.key.trigger;
  const uint16_t empty =
      e.phase == Phase::Begin  ? (trig ? Component::kEmptyTriggerBegin : Component::kEmptyCollisionBegin)
      : e.phase == Phase::Stay ? (trig ? Component::kEmptyTriggerStay : Component::kEmptyCollisionStay)
                               : (trig ? Component::kEmptyTriggerEnd : Component::kEmptyCollisionEnd);
  auto add = [&](GameObject& o) {
    for (auto& c : o.components())
      if (!c->EntryEmpty(empty)) targets_.emplace_back(c.get());
  };
  add(me->gameObject());
  if (Transform* bt = mine.transform.Get(); bt && &bt->gameObject() != &me->gameObject())
    add(bt->gameObject());

  const size_t top = targets_.size();
  for (size_t i = frame.base; i < top; ++i) {
    Component* c = targets_[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // An earlier entry may have switched either side off.
    Collider* o = otherH.Get();
    if (!o || o->slot_ < 0 || !self || self->slot_ < 0) return;
    if (e.phase != Phase::End && !HasPair(e.key)) return;
    if (e.key.trigger) {
      switch (e.phase) {
        case Phase::Begin:
          c->OnTriggerBegin(*o);
          break;
        case Phase::Stay:
          c->OnTriggerStay(*o);
          break;
        case Phase::End:
          c->OnTriggerEnd(*o);
          break;
      }
    } else {
      switch (e.phase) {
        case Phase::Begin:
          c->OnCollisionBegin(collision);
          break;
        case Phase::Stay:
          c->OnCollisionStay(collision);
          break;
        case Phase::End:
          c->OnCollisionEnd(collision);
          break;
      }
    }
  }
}

}  // namespace engine
