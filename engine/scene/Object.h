// Base of everything the scene owns (objects and components), and the weak handles that
// name them. A handle reads as empty once its target is destroyed: ids carry a generation,
// so a reused slot never answers for an old handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Object;

namespace objecttable {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
// The process's slot array as handles read it: zero until the first object, so reading it
// never depends on static initialisation order. Kept in step by Object.cpp.
inline const Slot* slots = nullptr;
inline uint32_t count = 0;
}  // namespace objecttable

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // The live object with this id, or nullptr once it is destroyed.
  // Inline: every handle dereference comes through here.
  static Object* Find(ObjectId id) {
    if (id.generation == 0 || id.index >= objecttable::count) return nullptr;
    const objecttable::Slot& s = objecttable::slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of live objects (for leak checks in tests).
  static size_t LiveCount();

 private:
  ObjectId id_;
};

template <class T>
class Handle {
 public:
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  Handle(T& target) : id_(static_cast<const Object&>(target).Id()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : id_(other.Id()) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const {
    Object* o = Object::Find(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  // The target seen as U (a base or derived type), empty when it is not one.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  ObjectId id_;
};

}  // namespace engine
