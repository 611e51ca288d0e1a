#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "physics/Collider.h"
#include "physics/HingeJoint.h"
#include "physics/PhysicsSettings.h"
#include "physics/PlaneQueries.h"
#include "physics/PlaneShape.h"
#include "physics/Rigidbody.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"

namespace engine {

using namespace planequeries;

namespace {

constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

// Changes whenever any transform from `t` up to (not including) `stop` changes or moves.
uint64_t ChainSig(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) {
    h = Mix(h, reinterpret_cast<uintptr_t>(t));
    h = Mix(h, t->version());
  }
  return h;
}

int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

using PlaneMap = float[2][3];

// The x and y rows of the world matrix: where each local axis of `t` lands in the plane.
void PlaneMapOf(const Transform& t, PlaneMap& out) {
  const Mat4 w = t.localToWorldMatrix();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) out[r][c] = w.at(r, c);
}

// The turn in the plane that carries `from` onto `to`, as the shapes are drawn: below a mirror
// a rotation turning one way turns the drawn shape the other way. False when `from` is flat.
bool PlaneTurn(const PlaneMap& from, const PlaneMap& to, float* angle) {
  float ff[2][2], tf[2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      ff[i][j] = tf[i][j] = 0;
      for (int k = 0; k < 3; ++k) {
        ff[i][j] += from[i][k] * from[j][k];
        tf[i][j] += to[i][k] * from[j][k];
      }
    }
  const float det = ff[0][0] * ff[1][1] - ff[0][1] * ff[1][0];
  if (std::fabs(det) < 1e-12f) return false;
  const float inv[2][2] = {{ff[1][1] / det, -ff[0][1] / det}, {-ff[1][0] / det, ff[0][0] / det}};
  float g[2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) g[i][j] = tf[i][0] * inv[0][j] + tf[i][1] * inv[1][j];
  *angle = std::atan2(g[1][0] - g[0][1], g[0][0] + g[1][1]);
  return true;
}

// -1 when the transforms above `t` mirror the plane, so that a turn of `t`'s world rotation
// shows the other way round; +1 otherwise.
float ParentHandedness(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return 1;
  const Mat4 m = p->localToWorldMatrix() * Mat4::TRS({}, Quat::Inverse(p->rotation()), {1, 1, 1});
  return m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0) < 0 ? -1.0f : 1.0f;
}

// `angle` moved by whole turns to lie nearest `previous`, so joint limits never see a jump.
float Unwrap(float angle, float previous) {
  constexpr float kTurn = 6.283185307179586f;
  return angle + kTurn * std::round((previous - angle) / kTurn);
}

bool SameScale(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
         std::fabs(a.z - b.z) < 1e-5f;
}

}  // namespace

// --- Box2D callbacks ---------------------------------------------------------------------

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Triggers are found by our own overlap pass; Box2D never pairs them.
    if (a->IsSensor() || b->IsSensor()) return false;
    const ColliderRec& ra = w_.colliders_[a->GetUserData().pointer];
    const ColliderRec& rb = w_.colliders_[b->GetUserData().pointer];
    return PhysicsSettings::LayersCollide(ra.layer, rb.layer);
  }

 private:
  PhysicsWorld& w_;
};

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
  if (!PhysicsSettings::Loaded() && !Resources::Roots().empty()) {
    try {
      PhysicsSettings::LoadFromContent();
    } catch (const ContentError& e) {
      Log::Error(std::string("physics settings: ") + e.what());
    }
  }
  b2_ = std::make_unique<b2World>(ToB2(PhysicsSettings::gravity()));
  b2_->SetAllowSleeping(false);
  filter_ = std::make_unique<Filter>(*this);
  goodbye_ = std::make_unique<Goodbye>(*this);
  b2_->SetContactFilter(filter_.get());
  b2_->SetDestructionListener(goodbye_.get());
  b2BodyDef ground;
  ground_ = b2_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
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
  return (uint64_t(c.Id().index) << 32) | c.Id().generation;
}

// --- bodies --------------------------------------------------------------------------------

int PhysicsWorld::NewBody(Transform& t, Rigidbody* rb) {
  int slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRec r;
  r.transform = &t;
  r.rigidbody = rb;
  b2BodyDef def;
  def.type = rb ? (rb->isKinematic_ ? b2_kinematicBody : b2_dynamicBody) : b2_staticBody;
  Vec3 p = t.position();
  def.position.Set(p.x, p.y);
  r.body = b2_->CreateBody(&def);
  r.frameRot = t.rotation();
  r.frameScale = t.lossyScale();
  PlaneMapOf(t, r.frameMap);
  r.chainSig = ChainSig(&t, nullptr);
  r.depth = Depth(&t);
  r.live = true;
  bodies_[slot] = std::move(r);
  boundsDirty_ = true;
  return slot;
}

void PhysicsWorld::DestroyBody(int slot) {
  BodyRec& r = bodies_[slot];
  for (int c : r.colliders) DestroyFixtures(colliders_[c]);
  b2_->DestroyBody(r.body);  // its joints say goodbye on the way out
  bodies_[slot] = BodyRec();
  freeBodies_.push_back(slot);
  boundsDirty_ = true;
}

int PhysicsWorld::EnsureBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return rb.slot_;
  rb.slot_ = NewBody(rb.transform(), &rb);
  ConfigureBody(rb.slot_);
  b2Body* b = bodies_[rb.slot_].body;
  if (b->GetType() == b2_dynamicBody) {
    b->SetLinearVelocity(ToB2(rb.velocity_.XY()));
    b->SetAngularVelocity(rb.angularVelocity_);
    b->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  }
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  rb.pendingForce_ = {};
  ++epoch_;
  return rb.slot_;
}

void PhysicsWorld::ReattachBelow(GameObject& o) {
  // A body added or removed at run time takes its colliders at once, so the game can push
  // it (or cast at it) straight away.
  for (Collider* c : o.GetComponentsInChildren<Collider>())
    if (c->slot_ >= 0 && c->IsActiveAndEnabled()) SyncCollider(c->slot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  EnsureBody(rb);
  ReattachBelow(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  int slot = rb.slot_;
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
  if (want == b2_kinematicBody) {
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  b->SetGravityScale(rb->useGravity_ ? 1.0f : 0.0f);
  b->SetLinearDamping(std::max(0.0f, rb->drag_));
  b->SetAngularDamping(std::max(0.0f, rb->angularDrag_));
  if (b->IsFixedRotation() != rb->freezeRotation()) b->SetFixedRotation(rb->freezeRotation());
  ApplyMass(r);
}

void PhysicsWorld::ApplyMass(BodyRec& r) {
  Rigidbody* rb = r.rigidbody.Get();
  if (!rb || r.body->GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread; the mass itself is the body's setting.
  b2MassData sum{0, {0, 0}, 0};
  for (int pass = 0; pass < 2 && sum.mass <= 0; ++pass)
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
      if (pass == 0 && f->IsSensor()) continue;
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1.0f);
      sum.mass += md.mass;
      sum.center += md.mass * md.center;
      sum.I += md.I;
    }
  float mass = rb->mass_ > 0 ? rb->mass_ : 1.0f;
  b2MassData md;
  md.mass = mass;
  if (sum.mass > 0) {
    md.center = (1.0f / sum.mass) * sum.center;
    md.I = sum.I * (mass / sum.mass);
  } else {
    md.center.SetZero();
    md.I = mass * 0.1f;
  }
  r.body->SetMassData(&md);
}

void PhysicsWorld::SyncBody(BodyRec& r) {
  Transform* t = r.transform.Get();
  if (!t) return;
  uint64_t sig = ChainSig(t, nullptr);
  if (sig == r.chainSig) return;
  r.chainSig = sig;
  r.depth = Depth(t);
  r.movedAt = syncPass_;
  boundsDirty_ = true;
  Vec3 p = t->position();
  Quat d = t->rotation() * Quat::Inverse(r.frameRot);
  if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f &&
      SameScale(t->lossyScale(), r.frameScale)) {
    PlaneMap now;
    PlaneMapOf(*t, now);
    float turn;
    if (!PlaneTurn(r.frameMap, now, &turn)) turn = 2.0f * std::atan2(d.z, d.w);
    r.angle = Unwrap(turn, r.angle);
    r.body->SetTransform({p.x, p.y}, r.angle);
    return;
  }
  Reframe(r);
}

void PhysicsWorld::Reframe(BodyRec& r) {
  // Turned out of the plane or rescaled: the shapes change, so the body starts a new frame.
  Transform* t = r.transform.Get();
  Vec3 p = t->position();
  r.frameRot = t->rotation();
  r.frameScale = t->lossyScale();
  PlaneMapOf(*t, r.frameMap);
  r.angle = 0;
  r.body->SetTransform({p.x, p.y}, 0);
  b2Body* body = r.body;
  for (JointRec& j : joints_)
    if (j.joint && (j.bodyA == body || j.bodyB == body)) DestroyJoint(j);
  std::vector<int> attached = r.colliders;
  for (int c : attached) colliders_[c].dirty = true;
  for (int c : attached)
    if (colliders_[c].dirty) Rebuild(c);
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  int slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRec r;
  r.collider = &c;
  r.layer = c.gameObject().layer();
  r.trigger = c.isTrigger();
  r.live = true;
  colliders_[slot] = std::move(r);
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
    if (!b.rigidbody)
      DestroyBody(r.body);
    else
      ApplyMass(b);
  }
  // Silently: a collider switched off or destroyed reports no exits on either side.
  RemovePairsOf(KeyOf(c));
  colliders_[slot] = ColliderRec();
  freeColliders_.push_back(slot);
  c.slot_ = -1;
  boundsDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.slot_ < 0) return;
  colliders_[c.slot_].trigger = c.isTrigger();
  colliders_[c.slot_].dirty = true;
  Rebuild(c.slot_);
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  if (c.slot_ < 0 || colliders_[c.slot_].body < 0) return nullptr;
  return bodies_[colliders_[c.slot_].body].rigidbody.Get();
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& c) {
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    // A body not yet switched on counts (its object's colliders may start first).
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->enabled() && !rb->standby_) return rb;
  }
  return nullptr;
}

int PhysicsWorld::ResolveOwner(Collider& c) {
  Rigidbody* rb = FindOwner(c);
  return rb ? EnsureBody(*rb) : -1;
}

void PhysicsWorld::DestroyFixtures(ColliderRec& r) {
  if (r.body >= 0)
    for (b2Fixture* f : r.fixtures) bodies_[r.body].body->DestroyFixture(f);
  r.fixtures.clear();
}

void PhysicsWorld::Rebuild(int slot) {
  Collider* c = colliders_[slot].collider.Get();
  if (!c) return;
  int owner = ResolveOwner(*c);
  int old = colliders_[slot].body;
  bool oldIsOwnScenery = old >= 0 && !bodies_[old].rigidbody;
  if (owner < 0 && oldIsOwnScenery) owner = old;
  if (old >= 0 && old != owner) {
    DestroyFixtures(colliders_[slot]);
    std::erase(bodies_[old].colliders, slot);
    if (oldIsOwnScenery)
      DestroyBody(old);
    else
      ApplyMass(bodies_[old]);
    colliders_[slot].body = -1;
  }
  if (owner < 0) owner = NewBody(c->transform(), nullptr);
  if (colliders_[slot].body != owner) {
    colliders_[slot].body = owner;
    bodies_[owner].colliders.push_back(slot);
  }
  SyncBody(bodies_[owner]);
  ColliderRec& r = colliders_[slot];
  BodyRec& br = bodies_[owner];
  DestroyFixtures(r);

  std::vector<PlaneShape> shapes;
  c->BuildPlaneShapes(shapes);
  const b2Transform& xf = br.body->GetTransform();
  b2FixtureDef def;
  def.friction = std::max(0.0f, c->friction());
  def.restitution = std::clamp(c->bounce(), 0.0f, 1.0f);
  def.density = c->isTrigger() ? 0.0f : 1.0f;
  def.isSensor = c->isTrigger();
  def.userData.pointer = static_cast<uintptr_t>(slot);
  for (const PlaneShape& s : shapes) {
    if (s.kind == PlaneShape::Kind::Circle) {
      if (!(s.radius > 1e-4f)) continue;
      b2CircleShape circle;
      circle.m_p = b2MulT(xf, ToB2(s.center));
      circle.m_radius = s.radius;
      def.shape = &circle;
      r.fixtures.push_back(br.body->CreateFixture(&def));
    } else {
      std::vector<b2Vec2> local;
      for (Vec2 p : s.points) local.push_back(b2MulT(xf, ToB2(p)));
      if (!UsablePolygon(local)) continue;
      b2PolygonShape poly;
      poly.Set(local.data(), static_cast<int32>(local.size()));
      def.shape = &poly;
      r.fixtures.push_back(br.body->CreateFixture(&def));
    }
  }
  r.trigger = c->isTrigger();
  r.layer = c->gameObject().layer();
  r.relSig = ChainSig(&c->transform(), br.transform.Get());
  r.epoch = epoch_;
  r.dirty = false;
  ApplyMass(br);
  boundsDirty_ = true;
}

void PhysicsWorld::SyncCollider(int slot) {
  ColliderRec& r = colliders_[slot];
  Collider* c = r.collider.Get();
  if (!c) return;
  bool need = r.dirty || r.body < 0;
  if (!need) {
    const BodyRec& b = bodies_[r.body];
    need = ChainSig(&c->transform(), b.transform.Get()) != r.relSig;
    // A body added or removed, or scenery moved (maybe re-parented under a body): the
    // collider may belong to another body now.
    if (!need && (r.epoch != epoch_ || (!b.rigidbody && b.movedAt == syncPass_))) {
      need = FindOwner(*c) != b.rigidbody.Get();
      r.epoch = epoch_;
    }
  }
  if (need) Rebuild(slot);
  ColliderRec& now = colliders_[slot];
  int layer = c->gameObject().layer();
  if (layer != now.layer) {
    now.layer = layer;
    for (b2Fixture* f : now.fixtures) f->Refilter();
  }
}

void PhysicsWorld::SyncTransforms() {
  ++syncPass_;
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].live) SyncBody(bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].live) SyncCollider(static_cast<int>(i));
  SyncJoints();
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(HingeJoint& j) {
  if (j.slot_ >= 0) return;
  int slot;
  if (!freeJoints_.empty()) {
    slot = freeJoints_.back();
    freeJoints_.pop_back();
  } else {
    slot = static_cast<int>(joints_.size());
    joints_.emplace_back();
  }
  joints_[slot] = JointRec{&j, nullptr, nullptr, nullptr, true};
  j.slot_ = slot;
  SyncJoints();
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
  if (j.slot_ < 0) return;
  DestroyJoint(joints_[j.slot_]);
  joints_[j.slot_] = JointRec();
  freeJoints_.push_back(j.slot_);
  j.slot_ = -1;
}

bool PhysicsWorld::JointLive(const HingeJoint& j) const {
  return j.slot_ >= 0 && joints_[j.slot_].joint != nullptr;
}

void PhysicsWorld::DestroyJoint(JointRec& j) {
  if (j.joint) b2_->DestroyJoint(j.joint);
  j.joint = nullptr;
  j.bodyA = j.bodyB = nullptr;
}

void PhysicsWorld::SyncJoints() {
  for (JointRec& j : joints_) {
    if (!j.live || j.joint) continue;
    HingeJoint* h = j.hinge.Get();
    if (!h) continue;
    Rigidbody* own = h->GetComponent<Rigidbody>();
    if (!own || own->slot_ < 0) continue;
    b2Body* a = ground_;
    if (h->connectedBody_.Id().generation != 0) {
      Rigidbody* other = h->connectedBody_.Get();
      if (!other || other->slot_ < 0 || other == own) continue;
      a = bodies_[other->slot_].body;
    }
    b2Body* b = bodies_[own->slot_].body;
    Vec3 w = h->transform().TransformPoint(h->anchor_);
    b2RevoluteJointDef def;
    def.Initialize(a, b, {w.x, w.y});
    def.collideConnected = h->enableCollision_;
    def.enableLimit = h->useLimits_;
    float lo = h->lowerAngle_ * kDeg2Rad, hi = h->upperAngle_ * kDeg2Rad;
    def.lowerAngle = std::min(lo, hi);
    def.upperAngle = std::max(lo, hi);
    j.joint = b2_->CreateJoint(&def);
    j.bodyA = a;
    j.bodyB = b;
  }
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  ++step_;
  SyncTransforms();

  struct Frozen {
    b2Body* body;
    b2Vec2 at;
    bool x, y;
  };
  std::vector<Frozen> frozen;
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

  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.seen == step_) {
      events.push_back({it->first, p, p.begun ? Phase::Stay : Phase::Begin});
      p.begun = true;
      ++it;
    } else {
      events.push_back({it->first, std::move(p), Phase::End});
      it = pairs_.erase(it);
    }
  }
  for (const Event& e : events) Dispatch(e);
}

void PhysicsWorld::OnFrameEnd() { rays_.clear(); }

void PhysicsWorld::WriteBack() {
  std::vector<int> moved;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const BodyRec& r = bodies_[i];
    if (r.live && r.rigidbody && r.body->GetType() == b2_dynamicBody && r.transform)
      moved.push_back(static_cast<int>(i));
  }
  // Parents first, so a child's world pose is written over its parent's final one.
  std::stable_sort(moved.begin(), moved.end(),
                   [&](int a, int b) { return bodies_[a].depth < bodies_[b].depth; });
  for (int i : moved) {
    BodyRec& r = bodies_[i];
    Transform* t = r.transform.Get();
    b2Vec2 p = r.body->GetPosition();
    float a = r.body->GetAngle();
    Vec3 cur = t->position();
    Vec3 next{p.x, p.y, cur.z};
    if (a != r.angle) {
      r.angle = a;
      const float shown = a * ParentHandedness(*t);
      t->SetPositionAndRotation(next,
                                Quat::AngleAxis(shown * kRad2Deg, Vec3::Forward()) * r.frameRot);
    } else if (std::fabs(next.x - cur.x) > 1e-6f || std::fabs(next.y - cur.y) > 1e-6f) {
      t->SetPosition(next);
    }
  }
  for (int i : moved) bodies_[i].chainSig = ChainSig(bodies_[i].transform.Get(), nullptr);
}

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
    Pair& p = pairs_[PairKey{KeyOf(*ca), KeyOf(*cb), false}];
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
  std::vector<b2Fixture*> found;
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
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.seen == step_) continue;
        if (!ShapesOverlap(f->GetShape(), f->GetBody()->GetTransform(), g->GetShape(),
                           g->GetBody()->GetTransform()))
          continue;
        Pair& p = pairs_[key];
        p.seen = step_;
        p.a = swap ? other : self;
        p.b = swap ? self : other;
      }
    }
  }
}

void PhysicsWorld::RemovePairsOf(uint64_t key) {
  std::erase_if(pairs_, [key](const auto& kv) { return kv.first.a == key || kv.first.b == key; });
}

void PhysicsWorld::Dispatch(const Event& e) {
  auto live = [&] {
    Collider* a = e.pair.a.Get();
    Collider* b = e.pair.b.Get();
    if (!a || !b || a->slot_ < 0 || b->slot_ < 0) return false;
    return e.phase == Phase::End || pairs_.count(e.key) > 0;
  };
  if (!live()) return;
  Notify(e.pair.a.Get()->slot_, e.pair.a, e, true);
  if (!live()) return;
  Notify(e.pair.b.Get()->slot_, e.pair.b, e, false);
}

void PhysicsWorld::Notify(int slot, const Handle<Collider>& self, const Event& e, bool asA) {
  Collider* me = self.Get();
  const Handle<Collider>& otherH = asA ? e.pair.b : e.pair.a;
  Collider* other = otherH.Get();
  // A body switched off by an earlier entry leaves its colliders without one until the
  // next step.
  static const BodyRec kNone;
  int mineAt = colliders_[slot].body, theirsAt = colliders_[other->slot_].body;
  const BodyRec& mine = mineAt >= 0 ? bodies_[mineAt] : kNone;
  const BodyRec& theirs = theirsAt >= 0 ? bodies_[theirsAt] : kNone;

  Collision collision;
  if (!e.key.trigger) {
    collision.otherCollider = other;
    collision.otherRigidbody = theirs.rigidbody;
    collision.otherObject =
        theirs.transform ? &theirs.transform->gameObject() : &other->gameObject();
    collision.relativeVelocity = asA ? e.pair.relVelocity : -e.pair.relVelocity;
    collision.contacts = e.pair.points;
    if (!asA) {
      float z = me->transform().position().z;
      for (ContactPoint& cp : collision.contacts) {
        cp.normal = -cp.normal;
        cp.point.z = z;
      }
    }
  }

  std::vector<Handle<Component>> targets;
  auto add = [&](GameObject& o) {
    for (auto& c : o.components()) targets.emplace_back(c.get());
  };
  add(me->gameObject());
  if (Transform* bt = mine.transform.Get(); bt && &bt->gameObject() != &me->gameObject())
    add(bt->gameObject());

  for (const Handle<Component>& h : targets) {
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // An earlier entry may have switched either side off.
    Collider* o = otherH.Get();
    if (!o || o->slot_ < 0 || !self || self->slot_ < 0) return;
    if (e.phase != Phase::End && !pairs_.count(e.key)) return;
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
