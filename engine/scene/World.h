// The running game: object storage, the frame loop, time, scene loads and the systems that
// other engine modules plug in. One world is current at a time; the Parts' static calls
// (find, instantiate, destroy, time) go to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "scene/FrameProfile.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {

// A module that takes part in the frame (physics, tweens, animation, rendering, …).
// Systems belong to the world and survive scene loads.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput() {}
  // One fixed step of `dt` scaled seconds, after the components' physics ticks.
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnTweens() {}
  virtual void OnAnimate() {}
  virtual void OnRender() {}
  // After the end-of-frame destroys and the scene load, if any: the frame's last step.
  virtual void OnFrameEnd() {}
  // A scene load is about to tear the scene down (also for a load outside a frame).
  virtual void OnBeforeSceneLoad() {}
  virtual void OnSceneLoaded(std::string_view /*name*/) {}
};

struct TimeSettings {
  float fixedDeltaTime = 0.02f;    // plain setting: the engine never changes it by itself
  float maximumDeltaTime = 0.3333f;  // cap on one frame's scaled time
  int targetFrameRate = 60;
};

// Registered name of a component type, empty when it has none.
std::string TypeNameOf(const std::type_info& type);

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Back to a world just made, for a run restarted in process: every object in the scene goes
  // (persistent ones too, with their entries), then the systems; time, settings and the scene
  // start over. The detached trees (the templates loaded) stay, so none is built again.
  void Restart();

  static World& Current();
  static bool HasCurrent();

  // --- objects ---------------------------------------------------------------------------
  // A new active object at the scene root (or under `parent`), in the loaded scene.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A new object outside any scene, for templates and copies being built.
  GameObject& CreateDetached(std::string name);
  // Puts a detached tree into the scene under `parent` (root if null) and runs its creation
  // and enable entries if it is active there.
  // `worldPos`/`worldRot`, when given, place it before its entries run.
  void AttachToScene(GameObject& root, Transform* parent, bool keepWorld = false,
                     const Vec3* worldPos = nullptr, const Quat* worldRot = nullptr);
  // Copies an object tree with its loadable fields, remapping references inside it. The copy
  // is placed under `parent` in the scene; an inactive original gives an inactive copy whose
  // creation step waits until it is switched on.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // Deferred: takes effect at the end of the frame (at once for detached objects).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps a root object (and its subtree) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active objects only, like a player would see them.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first active T in the scene, else a new root object named after T's registered
  // type (or `fallbackName`) carrying a new T.
  template <class T>
  T& FindOrCreate(const std::string& fallbackName);
  const std::vector<Transform*>& Roots() const { return roots_; }

  // --- frame -----------------------------------------------------------------------------
  // One frame of `realDt` real seconds, in the order of docs/engine.md.
  void Frame(double realDt);
  // Times every component entry and system phase of the coming frames into `profile` (not
  // owned); nullptr stops it.
  void SetProfile(FrameProfile* profile) { profile_ = profile; }

  // --- time ------------------------------------------------------------------------------
  float deltaTime() const;           // scaled; the fixed step inside physics ticks
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  uint64_t frameCount() const { return frame_; }
  TimeSettings& timeSettings() { return timeSettings_; }
  bool InPhysicsStep() const { return inPhysics_; }

  // --- scenes ----------------------------------------------------------------------------
  // Scene names by build index (content "Scenes/Build").
  void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
  const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
  // Requests a load at the end of the frame; false (and logged) for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Loads at once, outside a frame (for start-up only).
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return sceneName_; }
  int ActiveSceneIndex() const;

  // --- systems ---------------------------------------------------------------------------
  template <class T>
  T& AddSystem(std::unique_ptr<T> system);
  template <class T>
  T* GetSystem() const;

  RoutineScheduler& routines() { return routines_; }

  // Internal: hooks for transforms and objects.
  std::vector<Transform*>& RootList(const GameObject& object);
  void HierarchyActiveChanged(GameObject& object, bool wasActive);
  void ComponentEnabledChanged(Component& c);
  void ComponentAttached(Component& c);

 private:
  GameObject& NewObject(std::string name, bool inScene);
  void Activate(GameObject& root);
  void Deactivate(GameObject& root, bool stopRoutines);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void RunStarts();
  void ForEachActive(void (Component::*entry)(), int list, uint16_t emptyBit, const char* name);
  template <class Call>
  void ForEachSystem(const char* phase, const Call& call);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FlushDestroys();
  void LoadPendingScene();
  void CompactActive();
  void MarkDestroy(GameObject& o);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;          // scene roots in order
  std::vector<Transform*> detachedRoots_;  // templates and copies outside the scene
  // Per frame entry (physics tick, tick, late tick): the activated components in activation
  // order, null where removed; one found empty leaves its list at the next compaction.
  std::vector<Component*> entryLists_[3];
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<GameObject>> pendingDestroy_;
  std::vector<Handle<Component>> pendingComponentDestroy_;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  RoutineScheduler routines_;
  TimeSettings timeSettings_;
  std::vector<std::string> buildScenes_;
  std::string sceneName_;
  std::string pendingScene_;
  double time_ = 0, unscaledTime_ = 0, levelLoadTime_ = 0;
  double delta_ = 0, unscaledDelta_ = 0, accumulator_ = 0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
  bool inPhysics_ = false;
  bool tearingDown_ = false;
  World* previous_ = nullptr;
  FrameProfile* profile_ = nullptr;
};

template <class T>
T& World::AddSystem(std::unique_ptr<T> system) {
  T& ref = *system;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return ref;
}

template <class T>
T* World::GetSystem() const {
  for (auto& [type, s] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

template <class T>
T& World::FindOrCreate(const std::string& fallbackName) {
  if (T* found = FindObjectOfType<T>()) return *found;
  std::string name = TypeNameOf(typeid(T));
  return *CreateObject(name.empty() ? fallbackName : name).AddComponent<T>();
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Transform* r : roots_)
    if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* r : roots_) {
    auto part = r->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace engine
