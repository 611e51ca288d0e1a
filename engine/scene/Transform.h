// Placement of an object in its parent's space, and the hierarchy. y up, x right, z into the
// screen. World rotation composes parent and local rotations without scale, so a negative
// scale mirrors positions but never changes a rotation read back.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "math/Mat4.h"
#include "math/Quat.h"
#include "math/Vec.h"
#include "scene/Component.h"

namespace engine {

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  // Product of the scales up the chain (exact for axis-aligned hierarchies).
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  // Turns the object so +z points at `target`.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  // Directions ignore scale; vectors include it.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(rotation()) * d; }
  Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  Transform* parent() const { return parent_; }
  // Re-parents; with `keepWorld` the world placement stays, otherwise the local one does.
  void SetParent(Transform* newParent, bool keepWorld = true);
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by a '/'-separated path of names, inactive ones included; nullptr if none.
  Transform* Find(std::string_view path) const;

  // Visits this transform and its descendants depth first; returning false skips a subtree.
  void VisitDepthFirst(const std::function<bool(Transform&)>& visit);

  // Bumped on every change of this transform's own placement or parent.
  uint64_t version() const { return version_; }

 private:
  friend class World;
  friend class GameObject;
  void Touch() {
    ++version_;
    ++epoch_;
  }
  // Any placement or parent changed somewhere: every cached world pose is stale.
  static void HierarchyChanged() { ++epoch_; }
  std::vector<Transform*>& Siblings() const;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;

  // World pose caches, valid while no transform anywhere has changed since they were made
  // (they hold exactly what the chain computes, so reading them changes no result).
  static inline uint64_t epoch_ = 1;
  mutable Mat4 worldCache_;
  mutable Quat rotationCache_;
  mutable uint64_t worldAt_ = 0, rotationAt_ = 0;
};

}  // namespace engine

#include "scene/GameObjectInl.h"
