/*
 * Stores each placement relative to the parent and derives world values by walking up the parent
 * chain. Setters end in Touch, which moves a global epoch, so a cached world matrix or rotation
 * counts only while no transform anywhere has changed. World-space setters convert into the
 * parent's space and then go through the local setters. Sibling order lives in the parent's child
 * list, or in one of the world's root lists when there is no parent.
 */
#include "scene/Transform.h"

#include <algorithm>

#include "scene/World.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Mat4 Transform::localToWorldMatrix() const {
  // worldAt_ starts at 0 and epoch_ at 1, so a new transform computes its matrix on the first
  // read.
  if (worldAt_ == epoch_) return worldCache_;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  worldCache_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldAt_ = epoch_;
  return worldCache_;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (rotationAt_ == epoch_) return rotationCache_;
  rotationCache_ = (parent_->rotation() * localRotation_).Normalized();
  rotationAt_ = epoch_;
  return rotationCache_;
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so the local part is inverse(parent) * world.
  SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
  if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : world().RootList(gameObject());
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + gameObject().name + "' cannot become a child of its own descendant");
    return;
  }
  // The getters walk parent_, so the old world pose has to be read before the links change.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();

  // Siblings() picks its list by parent_: the removal must come before the assignment and the push
  // after it.
  auto& from = Siblings();
  from.erase(std::find(from.begin(), from.end(), this));
  parent_ = newParent;
  HierarchyChanged();
  Siblings().push_back(this);

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 the
    // world value is kept.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  Touch();
  world().HierarchyActiveChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  auto& s = Siblings();
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  // The index counts after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
  s.erase(std::find(s.begin(), s.end(), this));
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" resolve like "a/b"; an empty path gives this
    // transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

void Transform::VisitDepthFirst(const std::function<bool(Transform&)>& visit) {
  if (!visit(*this)) return;
  // Index loop: a visitor may add children, which are then visited too.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitDepthFirst(visit);
}

}  // namespace engine
