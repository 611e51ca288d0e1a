// Switching optional scene references on and off: a screen, panel or badge the scene may
// leave empty is simply skipped.
#pragma once

#include <vector>

#include "scene/GameObject.h"
#include "scene/Object.h"

namespace Vantor::UI {

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// A component's object: a screen by its screen component.
template <class T>
void SetShown(const engine::Handle<T>& component, bool on) {
  if (T* c = component.Get()) c->gameObject().SetActive(on);
}

inline void SetAllShown(const std::vector<engine::Handle<engine::GameObject>>& objects, bool on) {
  for (const auto& o : objects) SetShown(o, on);
}

}  // namespace Vantor::UI
