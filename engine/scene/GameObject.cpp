/*
 * Owns an object's components and tells the world when one is attached or the active flag changes.
 * Both ways of adding a component end in Attach, which sets the owner before the world hears of
 * it.
 */
#include "scene/GameObject.h"

#include "scene/Registry.h"
#include "scene/World.h"

namespace engine {

GameObject::GameObject(World& world) : world_(&world) {}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform (first) goes last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " on '" + name + "' is not in 0..31");
    layer = layer < 0 ? 0 : 31;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Taken before the flag flips, because the world needs the old state to compare with the new
  // one.
  bool was = inScene_ && activeInHierarchy();
  activeSelf_ = on;
  world_->HierarchyActiveChanged(*this, was);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Adding by name has already set the type; the templated AddComponent has not, so it is looked
  // up from the object's dynamic type.
  if (!raw->type_) raw->type_ = Registry::Get().FindByType(typeid(*raw));
  components_.push_back(std::move(c));
  world_->ComponentAttached(*raw);
  return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = Registry::Get().Find(typeName);
  if (!type) {
    Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "'");
    return nullptr;
  }
  auto c = type->create();
  c->type_ = type;
  return Attach(std::move(c));
}

}  // namespace engine
