// A simulated body on its object: it carries the colliders at and below the object that have
// no body of their own nearer. Dynamic bodies write their pose back to the transform after
// each step; writing the transform (or a parent's) moves the body.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

enum class ForceMode {
  Force,           // mass-scaled, for one physics step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // mass-scaled velocity change, at once
  VelocityChange,  // velocity change, at once
};

// Bits of Rigidbody::constraints (content: an int or a list of these names).
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// The constraint bit set as a loadable field.
struct ConstraintFlags {
  int bits = RigidbodyConstraints::None;
};

template <>
struct FieldCodec<ConstraintFlags> {
  static void Load(const nlohmann::json& j, ConstraintFlags& v, LoadContext& ctx);
  static void Copy(const ConstraintFlags& s, ConstraintFlags& d, CopyContext&) { d = s; }
};

class Rigidbody final : public Component {
 public:
  // Kinematic bodies read as still; z is always 0.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second about z (x and y are 0).
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Kinematic bodies follow their transform only, ignore forces and push dynamic ones.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  int constraints() const { return constraints_.bits; }
  void SetConstraints(int bits);
  bool freezeRotation() const;
  void SetFreezeRotation(bool on);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // As AddForce, applied at a world point (so off the centre it turns the body too); before
  // the body is live, at its centre.
  void AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
  // The body's position in the world as the simulation sees it.
  Vec3 position() const;

  static void Describe(TypeBuilder<Rigidbody>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  ConstraintFlags constraints_;
  Vec3 velocity_;  // while there is no live body
  float angularVelocity_ = 0;
  Vec2 pendingForce_;     // forces added while there is no live body
  int slot_ = -1;         // record in the physics world while live
  bool standby_ = false;  // switched off after being live: carries no colliders
};

}  // namespace engine
