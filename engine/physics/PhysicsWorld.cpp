// The physics world's set-up and its records: bodies, colliders and joints as the components
// add and remove them. The per-step sync lives in PhysicsSync.cpp, the step and its contact
// callbacks in PhysicsContacts.cpp, the queries in PhysicsQueries.cpp.
#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "core/Log.h"
#include "physics/Collider.h"
#include "physics/HingeJoint.h"
#include "physics/PhysicsSettings.h"
#include "physics/PlaneFrame.h"
#include "physics/PlaneQueries.h"
#include "physics/Rigidbody.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"

namespace engine {

using namespace planequeries;
using namespace planeframe;

// --- Box2D callbacks ---------------------------------------------------------------------

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Triggers are found by our own overlap pass; Box2D never pairs them.
    if (a->IsSensor() || b->IsSensor()) return false;
    // The fixture's user data is the collider's slot, put there by Rebuild. The layer comes from
    // the record, so SyncCollider has to update it and refilter the fixtures when an object
    // changes layer.
    const ColliderRec& ra = w_.colliders_[a->GetUserData().pointer];
    const ColliderRec& rb = w_.colliders_[b->GetUserData().pointer];
    return PhysicsSettings::LayersCollide(ra.layer, rb.layer);
  }

 private:
  PhysicsWorld& w_;
};

// Box2D destroys a body's joints along with the body. Clearing the record's pointers here avoids a
// dangling joint and lets SyncJoints make a new one once both bodies exist again.
class PhysicsWorld::Goodbye : public b2DestructionListener {
 public:
  explicit Goodbye(PhysicsWorld& w) : w_(w) {}
  void SayGoodbye(b2Joint* joint) override {
    for (JointRec& j : w_.joints_)
      if (j.joint == joint) {
        j.joint = nullptr;
        j.bodyA = j.bodyB = nullptr;
      }
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld& w_;
};

// --- set-up --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  // Settings are read once for all worlds, and not at all without content roots. A malformed file
  // is logged and the world is still built.
  if (!PhysicsSettings::Loaded() && !Resources::Roots().empty()) {
    try {
      PhysicsSettings::LoadFromContent();
    } catch (const ContentError& e) {
      Log::Error(std::string("physics settings: ") + e.what());
    }
  }
  b2_ = std::make_unique<b2World>(ToB2(PhysicsSettings::gravity()));
  // Bodies at rest are simulated in each step too.
  b2_->SetAllowSleeping(false);
  filter_ = std::make_unique<Filter>(*this);
  goodbye_ = std::make_unique<Goodbye>(*this);
  // Box2D keeps plain pointers to both objects, so they must outlive the b2World.
  b2_->SetContactFilter(filter_.get());
  b2_->SetDestructionListener(goodbye_.get());
  b2BodyDef ground;
  // A static body without shapes at the origin; SyncJoints hangs a hinge on it when no connected
  // body is set.
  ground_ = b2_->CreateBody(&ground);
  // Scratch room for a busy room, so that steps in play do not grow it.
  constexpr size_t kPairs = 256, kBodies = 128;
  pairIndex_.reserve(kPairs);
  events_.reserve(kPairs);
  endedPairs_.reserve(kPairs);
  frozen_.reserve(kBodies);
  moved_.reserve(kBodies);
  reframed_.reserve(kBodies);
  found_.reserve(kBodies);
  shapes_.reserve(64);
  targets_.reserve(64);
  collision_.contacts.reserve(Pair::kPoints * 4);
}

PhysicsWorld::~PhysicsWorld() {
  // b2_ is declared before the filter and the listener, so the default order would destroy it
  // after them. Resetting it here makes the simulation go first.
  b2_->SetDestructionListener(nullptr);
  b2_.reset();
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) return *p;
  return world.AddSystem(std::make_unique<PhysicsWorld>());
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = b2_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { b2_->SetGravity(ToB2(g)); }

uint64_t PhysicsWorld::KeyOf(const Collider& c) {
  // Index in the high half, generation in the low half: index 3, generation 2 gives
  // 0x0000000300000002. Keys therefore sort by index first.
  return (uint64_t(c.Id().index) << 32) | c.Id().generation;
}

// --- bodies --------------------------------------------------------------------------------

int PhysicsWorld::NewBody(Transform& t, Rigidbody* rb) {
  // May grow the list, so a BodyRec reference taken before this call can dangle afterwards.
  int slot = bodies_.Acquire();
  // A reused slot keeps its collider list's storage: bodies come and go in play (a pooled
  // bomb thrown, a part detached), and a fresh list would allocate each time.
  std::vector<int> colliders = std::move(bodies_[slot].colliders);
  colliders.clear();
  if (colliders.capacity() == 0) colliders.reserve(4);
  BodyRec r;
  r.colliders = std::move(colliders);
  r.transform = &t;
  r.rigidbody = rb;
  b2BodyDef def;
  def.type = rb ? (rb->isKinematic_ ? b2_kinematicBody : b2_dynamicBody) : b2_staticBody;
  Vec3 p = t.position();
  // The body's angle starts at 0 whatever the object's rotation; frameRot keeps that rotation and
  // later angles are measured from it.
  def.position.Set(p.x, p.y);
  r.body = b2_->CreateBody(&def);
  r.frameRot = t.rotation();
  r.frameScale = t.lossyScale();
  PlaneMapOf(t, r.frameMap);
  // Recording the current signature lets SyncBody skip this body until its transform chain
  // changes.
  r.chainSig = ChainSig(&t, nullptr);
  r.depth = Depth(&t);
  r.live = true;
  bodies_[slot] = std::move(r);
  boundsDirty_ = true;
  return slot;
}

void PhysicsWorld::DestroyBody(int slot) {
  BodyRec& r = bodies_[slot];
  // Fixtures go first, while the body is still alive, so no collider record keeps pointers to
  // freed ones. The records' body index is left to the callers.
  for (int c : r.colliders) DestroyFixtures(colliders_[c]);
  b2_->DestroyBody(r.body);  // its joints say goodbye on the way out
  // Release resets the record, so the list's storage is taken out before it and put back after.
  std::vector<int> colliders = std::move(r.colliders);
  colliders.clear();
  bodies_.Release(slot);
  bodies_[slot].colliders = std::move(colliders);
  boundsDirty_ = true;
}

int PhysicsWorld::EnsureBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return rb.slot_;
  rb.slot_ = NewBody(rb.transform(), &rb);
  ConfigureBody(rb.slot_);
  b2Body* b = bodies_[rb.slot_].body;
  // Velocity and force set on the component before its body existed are handed over here. A
  // kinematic body drops them.
  if (b->GetType() == b2_dynamicBody) {
    b->SetLinearVelocity(ToB2(rb.velocity_.XY()));
    b->SetAngularVelocity(rb.angularVelocity_);
    b->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  }
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  rb.pendingForce_ = {};
  // Tells SyncCollider that owners may have changed, so each collider looks for its nearest body
  // again.
  ++epoch_;
  return rb.slot_;
}

// Relies on the caller having raised epoch_ or marked the colliders dirty; otherwise SyncCollider
// could keep the old owner. Colliders without a slot are left to AddCollider.
void PhysicsWorld::ReattachBelow(GameObject& o) {
  // A body added or removed at run time takes its colliders at once, so the game can push
  // it (or cast at it) straight away.
  for (Collider* c : o.GetComponentsInChildren<Collider>())
    if (c->slot_ >= 0 && c->IsActiveAndEnabled()) SyncCollider(c->slot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  // The body may already exist because a collider started first and ResolveOwner made it. Other
  // colliders below then move over at the next sync, through the raised epoch.
  if (rb.slot_ >= 0) return;
  EnsureBody(rb);
  ReattachBelow(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  int slot = rb.slot_;
  // Each collider is left without a body and dirty, so its next SyncCollider rebuilds it on
  // another body up the hierarchy or on scenery of its own.
  for (int c : bodies_[slot].colliders) {
    DestroyFixtures(colliders_[c]);
    colliders_[c].body = -1;
    colliders_[c].dirty = true;
  }
  bodies_[slot].colliders.clear();
  DestroyBody(slot);
  rb.slot_ = -1;
  ++epoch_;
  if (rb.gameObject().activeInHierarchy()) ReattachBelow(rb.gameObject());
}

b2Body* PhysicsWorld::BodyOf(const Rigidbody& rb) const {
  return rb.slot_ >= 0 ? bodies_[rb.slot_].body : nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  if (rb.slot_ >= 0) ConfigureBody(rb.slot_);
}

void PhysicsWorld::ConfigureBody(int slot) {
  BodyRec& r = bodies_[slot];
  Rigidbody* rb = r.rigidbody.Get();
  if (!rb) return;
  b2Body* b = r.body;
  b2BodyType want = rb->isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (b->GetType() != want) b->SetType(want);
  // A kinematic body moves by its velocity in Box2D, so speed left from its dynamic time would
  // make it drift.
  if (want == b2_kinematicBody) {
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  b->SetGravityScale(rb->useGravity_ ? 1.0f : 0.0f);
  b->SetLinearDamping(std::max(0.0f, rb->drag_));
  b->SetAngularDamping(std::max(0.0f, rb->angularDrag_));
  if (b->IsFixedRotation() != rb->freezeRotation()) b->SetFixedRotation(rb->freezeRotation());
  // Has to come last: SetType and SetFixedRotation make Box2D recompute the mass from the
  // fixtures, which would overwrite the component's mass.
  ApplyMass(r);
}

void PhysicsWorld::ApplyMass(BodyRec& r) {
  Rigidbody* rb = r.rigidbody.Get();
  if (!rb || r.body->GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread; the mass itself is the body's setting.
  b2MassData sum{0, {0, 0}, 0};
  // The first pass counts solid shapes only. If they give no mass, the second takes the triggers
  // in, so a body made of triggers still gets a centre from its shapes.
  for (int pass = 0; pass < 2 && sum.mass <= 0; ++pass)
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
      if (pass == 0 && f->IsSensor()) continue;
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1.0f);
      sum.mass += md.mass;
      sum.center += md.mass * md.center;
      // Box2D gives each inertia about the body's origin, so they simply add up, and SetMassData
      // expects the same origin.
      sum.I += md.I;
    }
  float mass = rb->mass_ > 0 ? rb->mass_ : 1.0f;
  b2MassData md;
  md.mass = mass;
  // Two unit squares centred at x = 0 and x = 2 with a body mass of 6 give area 2 and centre x =
  // 1; their summed inertia of 4.33 is scaled by 3 to 13.
  if (sum.mass > 0) {
    md.center = (1.0f / sum.mass) * sum.center;
    md.I = sum.I * (mass / sum.mass);
  } else {
    md.center.SetZero();
    // Without shapes a small positive inertia lets the body still turn: mass 2 gives 0.2.
    md.I = mass * 0.1f;
  }
  r.body->SetMassData(&md);
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  int slot = colliders_.Acquire();
  ColliderRec r;
  r.collider = &c;
  r.layer = c.gameObject().layer();
  r.trigger = c.isTrigger();
  r.live = true;
  colliders_[slot] = std::move(r);
  // The record and the slot must be in place before Rebuild, which finds the collider through
  // them.
  c.slot_ = slot;
  Rebuild(slot);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.slot_ < 0) return;
  int slot = c.slot_;
  ColliderRec& r = colliders_[slot];
  DestroyFixtures(r);
  if (r.body >= 0) {
    BodyRec& b = bodies_[r.body];
    std::erase(b.colliders, slot);
    // A scenery body exists for this one collider and goes with it. A Rigidbody's body stays and
    // has its centre and inertia worked out again.
    if (!b.rigidbody)
      DestroyBody(r.body);
    else
      ApplyMass(b);
  }
  // Silently: a collider switched off or destroyed reports no exits on either side.
  RemovePairsOf(KeyOf(c));
  colliders_.Release(slot);
  c.slot_ = -1;
  boundsDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.slot_ < 0) return;
  colliders_[c.slot_].trigger = c.isTrigger();
  colliders_[c.slot_].dirty = true;
  Rebuild(c.slot_);
}

// Answers from the body the collider is attached to now, whereas FindOwner walks the hierarchy.
// Scenery gives null.
Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  if (c.slot_ < 0 || colliders_[c.slot_].body < 0) return nullptr;
  return bodies_[colliders_[c.slot_].body].rigidbody.Get();
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& c) {
  // The nearest body wins, starting at the collider's own object; a disabled one is passed over in
  // favour of one further up.
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    // A body not yet switched on counts (its object's colliders may start first).
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->enabled() && !rb->standby_) return rb;
  }
  return nullptr;
}

int PhysicsWorld::ResolveOwner(Collider& c) {
  Rigidbody* rb = FindOwner(c);
  // Can create the body and so grow bodies_. The -1 makes Rebuild use a static body instead.
  return rb ? EnsureBody(*rb) : -1;
}

void PhysicsWorld::DestroyFixtures(ColliderRec& r) {
  // Needs r.body to still name the body that holds the fixtures, so call this before changing it.
  if (r.body >= 0)
    for (b2Fixture* f : r.fixtures) bodies_[r.body].body->DestroyFixture(f);
  r.fixtures.clear();
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(HingeJoint& j) {
  if (j.slot_ >= 0) return;
  int slot = joints_.Acquire();
  joints_[slot] = JointRec{&j, nullptr, nullptr, nullptr, true};
  j.slot_ = slot;
  // Makes the joint at once if its bodies exist; otherwise the record waits and each
  // SyncTransforms tries again.
  SyncJoints();
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
  if (j.slot_ < 0) return;
  DestroyJoint(joints_[j.slot_]);
  joints_.Release(j.slot_);
  j.slot_ = -1;
}

bool PhysicsWorld::JointLive(const HingeJoint& j) const {
  return j.slot_ >= 0 && joints_[j.slot_].joint != nullptr;
}

// The record stays live, so a joint destroyed by Reframe is made anew by the next SyncJoints.
// Box2D does not call the destruction listener for an explicit destroy, hence the pointers are
// cleared here.
void PhysicsWorld::DestroyJoint(JointRec& j) {
  if (j.joint) b2_->DestroyJoint(j.joint);
  j.joint = nullptr;
  j.bodyA = j.bodyB = nullptr;
}

}  // namespace engine
