// The services layer's find-or-create singleton: like Singleton<T>, and destroying the
// instance sets the quit flag, so nothing recreates a service while the game shuts down.
#pragma once

#include "scene/World.h"

namespace CorvelSDK {

template <class T>
class CV_Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (_isQuit) return nullptr;
    if (T* cached = instance.Get()) return cached;
    T& found = engine::World::Current().FindOrCreate<T>(typeid(T).name());
    instance = &found;
    return &found;
  }
  static bool Exists() { return static_cast<bool>(instance); }
  static void Reset() { instance.Reset(); }
  // For test harnesses that build a fresh world after an old one was torn down.
  static void ClearQuitFlag() { _isQuit = false; }

  // Kept in the destructor rather than an entry, so an override cannot lose it.
  ~CV_Singleton() override {
    if (instance.Id() == Id()) _isQuit = true;
  }

 protected:
  static inline engine::Handle<T> instance;
  static inline bool _isQuit = false;
};

}  // namespace CorvelSDK
