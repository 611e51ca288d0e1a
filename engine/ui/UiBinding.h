// A content-set call: a method name on a target object, with at most one int, float or
// string argument. UI events and animation events call methods through the same registry.
#pragma once

#include <string>
#include <vector>

#include "scene/FieldCodec.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"

namespace engine {

struct UiBinding {
  Handle<GameObject> target;
  std::string method;
  MethodArg arg;

  // Calls the method on the target's components. False (and logged) when the target is gone,
  // no component has the method, or the method takes a different argument.
  bool Invoke() const;
  // Invokes each binding in order; a failing one does not stop the rest.
  static void InvokeAll(const std::vector<UiBinding>& bindings);
};

// Content: {"target": {"ref": "path"}, "method": "Name"} plus one of "int": 3, "float": 0.5
// or "string": "text".
template <>
struct FieldCodec<UiBinding> {
  static void Load(const nlohmann::json& j, UiBinding& v, LoadContext& ctx);
  static void Copy(const UiBinding& s, UiBinding& d, CopyContext& ctx);
};

}  // namespace engine
