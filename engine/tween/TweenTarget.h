// The key tweens are killed by: a scene object (a transform stands for its game object) or
// any other address the caller picks.
#pragma once

#include <cstddef>

#include "scene/Object.h"

namespace engine {

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(const Object& object);
  // A null pointer gives no target.
  TweenTarget(const Object* object);
  // A plain key: never counts as destroyed.
  TweenTarget(const void* key) : key_(key) {}

  bool IsNone() const { return object_.IsNull() && key_ == nullptr; }
  // False once the scene object it names was destroyed.
  bool IsAlive() const { return object_.IsNull() || Object::Find(object_) != nullptr; }
  bool operator==(const TweenTarget&) const = default;

 private:
  ObjectId object_;
  const void* key_ = nullptr;
};

}  // namespace engine
