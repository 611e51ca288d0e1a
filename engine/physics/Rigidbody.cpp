/*
 * Gives one set of calls for a body whether or not the physics world holds it yet. With a live
 * Box2D body, motion is read from and written to it; without one, velocities and forces collect in
 * this component's own fields. Settings are stored here in both cases, and SettingsChanged then
 * tells the physics world if the body has a record there. Only x, y and rotation about z take part
 * in the motion.
 */
#include "physics/Rigidbody.h"

#include <string>

#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr std::pair<int, const char*> kConstraintNames[] = {
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezeAll, "FreezeAll"},
};
}  // namespace

// Takes a bit set or a list of names. A number with bits outside FreezeAll (126) fails, so 1 is
// refused; the names FreezePositionX and FreezeRotationZ give 2 | 64 = 66. Repeated names change
// nothing, as the bits are or-ed.
void FieldCodec<ConstraintFlags>::Load(const nlohmann::json& j, ConstraintFlags& v,
                                       LoadContext& ctx) {
  if (!j.is_array()) {
    FieldCodec<int>::Load(j, v.bits, ctx);
    if (v.bits & ~RigidbodyConstraints::FreezeAll) ctx.Fail("unknown constraint bits");
    return;
  }
  v.bits = RigidbodyConstraints::None;
  for (size_t i = 0; i < j.size(); ++i) {
    PointerScope at(ctx, i);
    if (!j[i].is_string()) ctx.Fail("expected a constraint name such as \"FreezeRotation\"");
    const std::string name = j[i].get<std::string>();
    int bits = -1;
    for (auto& [b, n] : kConstraintNames)
      if (name == n) bits = b;
    if (bits < 0) ctx.Fail("'" + name + "' is not a constraint");
    v.bits |= bits;
  }
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_);
}

// standby_ is cleared before AddBody and set before RemoveBody, so the flag is already current
// when the physics world handles the body.
void Rigidbody::OnActivate() {
  standby_ = false;
  PhysicsWorld::Of(world()).AddBody(*this);
}

void Rigidbody::OnDeactivate() {
  standby_ = true;
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->RemoveBody(*this);
}

// Without a record there is no body to update, and the setter has already stored the value.
void Rigidbody::SettingsChanged() {
  if (slot_ < 0) return;
  if (PhysicsWorld* p = world().GetSystem<PhysicsWorld>()) p->BodySettingsChanged(*this);
}

namespace {
// The slot is passed in because slot_ is private to Rigidbody. Null means no live body, and
// callers then fall back to the stored fields.
b2Body* LiveBody(const Rigidbody& rb, int slot) {
  if (slot < 0) return nullptr;
  PhysicsWorld* p = rb.world().GetSystem<PhysicsWorld>();
  return p ? p->BodyOf(rb) : nullptr;
}
}  // namespace

Vec3 Rigidbody::velocity() const {
  b2Body* b = LiveBody(*this, slot_);
  if (!b) return velocity_;
  b2Vec2 v = b->GetLinearVelocity();
  return {v.x, v.y, 0};
}

// A live body that isn't dynamic ignores the call; before the body is live the value is stored
// whatever its kind.
void Rigidbody::SetVelocity(Vec3 v) {
  b2Body* b = LiveBody(*this, slot_);
  if (!b) {
    velocity_ = {v.x, v.y, 0};
  } else if (b->GetType() == b2_dynamicBody) {
    b->SetLinearVelocity({v.x, v.y});
  }
}

Vec3 Rigidbody::angularVelocity() const {
  b2Body* b = LiveBody(*this, slot_);
  return {0, 0, b ? b->GetAngularVelocity() : angularVelocity_};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  b2Body* b = LiveBody(*this, slot_);
  if (!b)
    angularVelocity_ = w.z;
  else if (b->GetType() == b2_dynamicBody)
    b->SetAngularVelocity(w.z);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  SettingsChanged();
}

// Zero, negative and NaN all become 1e-4. Loading writes mass_ directly and bypasses this, so the
// force methods check for a positive mass again.
void Rigidbody::SetMass(float m) {
  mass_ = m > 0 ? m : 1e-4f;
  SettingsChanged();
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  SettingsChanged();
}

// Unknown bits are masked off here, while loading fails on them.
void Rigidbody::SetConstraints(int bits) {
  constraints_.bits = bits & RigidbodyConstraints::FreezeAll;
  SettingsChanged();
}

// Only the z bit matters to a body turning in the plane. SetFreezeRotation writes all three
// rotation bits, so switching it off also clears x and y.
bool Rigidbody::freezeRotation() const {
  return constraints_.bits & RigidbodyConstraints::FreezeRotationZ;
}

void Rigidbody::SetFreezeRotation(bool on) {
  SetConstraints(on ? constraints_.bits | RigidbodyConstraints::FreezeRotation
                    : constraints_.bits & ~RigidbodyConstraints::FreezeRotation);
}

// The modes that ignore mass are multiplied by it first, then share the path of their mass-scaled
// partner. With mass 2, an Acceleration of 3 becomes a force of 6. A VelocityChange of 3 becomes
// an impulse of 6, which without a live body is divided again and adds 3 to velocity_. A live body
// that isn't dynamic ignores the call; the `true` arguments wake a sleeping one.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  b2Body* b = LiveBody(*this, slot_);
  float invMass = 1.0f / (mass_ > 0 ? mass_ : 1.0f);
  Vec2 v = f.XY();
  if (b && b->GetType() != b2_dynamicBody) return;
  switch (mode) {
    case ForceMode::Acceleration:
      v = v * (mass_ > 0 ? mass_ : 1.0f);
      [[fallthrough]];
    case ForceMode::Force:
      if (b)
        b->ApplyForceToCenter({v.x, v.y}, true);
      else
        pendingForce_ += v;
      return;
    case ForceMode::VelocityChange:
      v = v * (mass_ > 0 ? mass_ : 1.0f);
      [[fallthrough]];
    case ForceMode::Impulse:
      if (b)
        b->ApplyLinearImpulseToCenter({v.x, v.y}, true);
      else
        velocity_ += Vec3(v * invMass, 0);
      return;
  }
}

// Without a live body the point is lost, so no turning is kept for later.
void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
  b2Body* b = LiveBody(*this, slot_);
  if (!b) return AddForce(f, mode);
  if (b->GetType() != b2_dynamicBody) return;
  const float m = mass_ > 0 ? mass_ : 1.0f;
  Vec2 v = f.XY();
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v = v * m;
  const b2Vec2 at{point.x, point.y};
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->ApplyForce({v.x, v.y}, at, true);
  else
    b->ApplyLinearImpulse({v.x, v.y}, at, true);
}

// Box2D has no z, so that always comes from the transform.
Vec3 Rigidbody::position() const {
  b2Body* b = LiveBody(*this, slot_);
  Vec3 t = transform().position();
  if (!b) return t;
  return {b->GetPosition().x, b->GetPosition().y, t.z};
}

ENGINE_COMPONENT(Rigidbody)

}  // namespace engine
