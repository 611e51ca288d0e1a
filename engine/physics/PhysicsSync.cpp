// The sync pass of the physics world: bodies and shapes brought up to date with the
// transforms before each step, joints made once both bodies exist, and the bodies' poses
// written back to the transforms after it.
#include <algorithm>
#include <cmath>

#include "physics/Collider.h"
#include "physics/HingeJoint.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlaneFrame.h"
#include "physics/PlaneQueries.h"
#include "physics/Rigidbody.h"

namespace engine {

using namespace planequeries;
using namespace planeframe;

namespace {

constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kDeg2Rad = 0.017453292519943295f;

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
  // Rebuilding may move colliders between bodies (and reframe others), so walk a copy, kept
  // on a stack that nested reframes push onto.
  const size_t base = reframed_.size();
  reframed_.insert(reframed_.end(), r.colliders.begin(), r.colliders.end());
  const size_t top = reframed_.size();
  for (size_t i = base; i < top; ++i) colliders_[reframed_[i]].dirty = true;
  for (size_t i = base; i < top; ++i)
    if (colliders_[reframed_[i]].dirty) Rebuild(reframed_[i]);
  reframed_.resize(base);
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

  shapes_.clear();
  c->BuildPlaneShapes(shapes_);
  const b2Transform& xf = br.body->GetTransform();
  b2FixtureDef def;
  def.friction = std::max(0.0f, c->friction());
  def.restitution = std::clamp(c->bounce(), 0.0f, 1.0f);
  def.density = c->isTrigger() ? 0.0f : 1.0f;
  def.isSensor = c->isTrigger();
  def.userData.pointer = static_cast<uintptr_t>(slot);
  for (const PlaneShape& s : shapes_) {
    if (s.kind == PlaneShape::Kind::Circle) {
      if (!(s.radius > 1e-4f)) continue;
      b2CircleShape circle;
      circle.m_p = b2MulT(xf, ToB2(s.center));
      circle.m_radius = s.radius;
      def.shape = &circle;
      r.fixtures.push_back(br.body->CreateFixture(&def));
    } else {
      b2Vec2 local[PlanePoints::kCapacity];
      const int count = static_cast<int>(s.points.size());
      for (int i = 0; i < count; ++i) local[i] = b2MulT(xf, ToB2(s.points[i]));
      if (!UsablePolygon(local, count)) continue;
      b2PolygonShape poly;
      poly.Set(local, count);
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

void PhysicsWorld::WriteBack() {
  std::vector<int>& moved = moved_;
  moved.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const BodyRec& r = bodies_[i];
    if (r.live && r.rigidbody && r.body->GetType() == b2_dynamicBody && r.transform)
      moved.push_back(static_cast<int>(i));
  }
  // Parents first, so a child's world pose is written over its parent's final one.
  // (Ties keep the slot order; std::sort on the pair needs no buffer, unlike stable_sort.)
  std::sort(moved.begin(), moved.end(), [&](int a, int b) {
    return bodies_[a].depth < bodies_[b].depth || (bodies_[a].depth == bodies_[b].depth && a < b);
  });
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

}  // namespace engine
