// GameObject member templates that walk the hierarchy; included by Transform.h.
#pragma once


namespace engine {

// Searches for components down and up the hierarchy by dynamic type, so a base class also matches.
// The downward searches skip inactive objects unless asked; here each recursive call repeats that
// test, and the first match in depth-first order wins.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (T* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
      return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  transform_->VisitDepthFirst([&](Transform& t) {
    if (!includeInactive && !t.gameObject().activeInHierarchy()) return false;
    for (auto& c : t.gameObject().components_)
      if (auto* x = dynamic_cast<T*>(c.get())) out.push_back(x);
    return true;
  });
  return out;
}

// Activity is not checked here, so a component on an inactive ancestor is also returned.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
