// Find-or-create singleton base of the play-scene managers. The cached instance is a weak
// handle, so after a scene reload the new manager is found; finding skips inactive objects.
#pragma once

#include "scene/World.h"

namespace Vantor {

template <class T>
class Singleton : public engine::Component {
 public:
  // Nothing once quitting; otherwise the cached instance, else the first active one in the
  // loaded scenes, else a new scene object named after the type carrying a new T.
  static T* Instance() {
    if (_isQuit) return nullptr;
    if (T* cached = instance.Get()) return cached;
    T& found = engine::World::Current().FindOrCreate<T>(typeid(T).name());
    instance = &found;
    return &found;
  }
  static bool Exists() { return static_cast<bool>(instance); }
  static void Reset() { instance.Reset(); }

 protected:
  static inline engine::Handle<T> instance;
  static inline bool _isQuit = false;
};

}  // namespace Vantor
