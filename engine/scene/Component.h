// A piece of behaviour or data on a game object. The world calls the entries below in the
// frame order written down in docs/engine.md; every entry is optional.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/Object.h"
#include "scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // Switched off components get no frame entries; their routines keep running.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object is active in the hierarchy of a loaded scene.
  bool IsActiveAndEnabled() const { return activated_; }

  // Registered type name (empty for a type never registered).
  const std::string& TypeName() const;

  // Step routines: runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Convenience passthroughs to the owning object.
  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  // Once, before anything else, when its object is first active in a loaded scene.
  virtual void OnCreate() {}
  // Each time it becomes enabled and active.
  virtual void OnActivate() {}
  // Once, before its first frame or physics tick.
  virtual void OnBegin() {}
  // The three frame entries below: a type that leaves one as it is here is no longer called
  // for it after the first time (the default notes that it ran), so overrides never call the
  // defaults.
  virtual void OnTick();
  // Each fixed physics step, before the physics world steps.
  virtual void OnPhysicsTick();
  // After every object's OnTick, routines and tweens.
  virtual void OnLateTick();
  // Each time it stops being enabled and active (also before destruction).
  virtual void OnDeactivate() {}
  // Once, when destroyed, if OnCreate ran.
  virtual void OnDestroyed() {}

 public:
  // Contact entries, called by the physics world after each step. `other` is the other
  // side; the objects named are alive when the call is made.
  // Like the frame entries, one left at its default is skipped after its first call.
  virtual void OnCollisionBegin(const Collision&);
  virtual void OnCollisionStay(const Collision&);
  virtual void OnCollisionEnd(const Collision&);
  virtual void OnTriggerBegin(Collider&);
  virtual void OnTriggerStay(Collider&);
  virtual void OnTriggerEnd(Collider&);

  // Entries found left at their default, so their callers skip them (bits below).
  enum EmptyEntry : uint16_t {
    kEmptyTick = 1 << 0,
    kEmptyPhysicsTick = 1 << 1,
    kEmptyLateTick = 1 << 2,
    kEmptyCollisionBegin = 1 << 3,
    kEmptyCollisionStay = 1 << 4,
    kEmptyCollisionEnd = 1 << 5,
    kEmptyTriggerBegin = 1 << 6,
    kEmptyTriggerStay = 1 << 7,
    kEmptyTriggerEnd = 1 << 8,
  };
  bool EntryEmpty(uint16_t bit) const { return (emptyEntries_ & bit) != 0; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const struct ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activated_ = false;
  bool destroyPending_ = false;
  uint16_t emptyEntries_ = 0;
  // Slots in the world's lists of components to call each frame entry (-1: not in it).
  int entryIndex_[3] = {-1, -1, -1};
};

}  // namespace engine

#include "scene/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
