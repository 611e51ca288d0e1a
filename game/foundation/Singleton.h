// Find-or-create singleton base of the play-scene managers. The cached instance is a weak
// handle, so after a scene reload the new manager is found; finding skips inactive objects.
#pragma once

#include <array>
#include <string_view>
#include <typeinfo>

#include "core/StaticReset.h"
#include "scene/World.h"

namespace Vantor {

// The managers the shipped play scene carries itself (by registered type name). The one made
// when such a manager is not found holds none of the scene's set-up: it shakes no camera,
// plays no sound and pools no effect, so the missing one is logged as an error.
inline constexpr std::array<std::string_view, 7> kPlaySceneSingletons = {
    "CameraController", "CameraShake", "ControlPool", "FxComboView",
    "ListenInput",      "SoundManager", "UIManager"};
inline constexpr std::string_view kPlaySceneName = "GamePlay";

// True for a manager that `kPlaySceneSingletons` names.
bool IsPlaySceneSingleton(std::string_view typeName);
// Logs the error for a manager the play scene should hold but does not; nothing elsewhere.
void ReportMissingSingleton(std::string_view typeName, std::string_view sceneName);

template <class T>
class Singleton : public engine::Component {
 public:
  // Nothing once quitting; otherwise the cached instance, else the first active one in the
  // loaded scenes, else a new scene object named after the type carrying a new T.
  static T* Instance() {
    (void)staticsReset_;
    if (_isQuit) return nullptr;
    if (T* cached = instance.Get()) return cached;
    engine::World& world = engine::World::Current();
    T* found = world.FindObjectOfType<T>();
    if (found == nullptr) {
      ReportMissingSingleton(engine::TypeNameOf(typeid(T)), world.ActiveSceneName());
      found = &world.FindOrCreate<T>(typeid(T).name());
    }
    instance = found;
    return found;
  }
  static bool Exists() { return static_cast<bool>(instance); }
  static void Reset() { instance.Reset(); }

 protected:
  static inline engine::Handle<T> instance;
  static inline bool _isQuit = false;

  Singleton() { (void)staticsReset_; }

 private:
  // Each T's cached instance and quit flag back to their first values when a run restarts in
  // process (the sim's reset). Naming it above makes every T that is made or asked for have one.
  static inline const bool staticsReset_ = engine::StaticReset::Add([] {
    instance.Reset();
    _isQuit = false;
  });
};

}  // namespace Vantor
