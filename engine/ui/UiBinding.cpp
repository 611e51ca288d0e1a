/*
 * Resolves a method name to calls at the moment of the event: each component of the target is
 * looked up in the registry by its runtime type, and each one that has the method with the
 * matching argument kind is called. Load checks the shape of the content but not whether the
 * method exists, so a wrong name shows up only as a logged error in Invoke.
 */
#include "ui/UiBinding.h"

#include "core/Log.h"

namespace engine {

namespace {
const char* KindName(MethodArg::Kind k) {
  switch (k) {
    case MethodArg::Kind::None:
      return "no argument";
    case MethodArg::Kind::Int:
      return "an int";
    case MethodArg::Kind::Float:
      return "a float";
    case MethodArg::Kind::String:
      return "a string";
  }
  return "?";
}
}  // namespace

bool UiBinding::Invoke() const {
  GameObject* obj = target.Get();
  if (!obj) {
    Log::Error("UI binding '" + method + "': its target object is gone");
    return false;
  }
  Registry& reg = Registry::Get();
  bool any = false, named = false;
  // The index and size are read anew each round, since a called method may change the component
  // list.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component& c = *obj->components()[i];
    const ComponentType* t = reg.FindByType(typeid(c));
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) continue;
    // Keeps a wrong argument kind, logged below, from also being reported as a missing method.
    named = true;
    // Kinds must match exactly: a binding with int 3 is refused by a method taking a float, not
    // converted.
    if (m->arg != arg.kind) {
      Log::Error("UI binding: '" + t->name + "." + method + "' on '" + obj->name + "' takes " +
                 KindName(m->arg) + ", the binding gives " + KindName(arg.kind));
      continue;
    }
    m->call(c, arg);
    any = true;
  }
  if (!named)
    Log::Error("UI binding: no component on '" + obj->name + "' has a method '" + method + "'");
  return any;
}

void UiBinding::InvokeAll(const std::vector<UiBinding>& bindings) {
  // Copy first: a binding may change the list it came from (e.g. by destroying the button).
  std::vector<UiBinding> calls = bindings;
  for (const UiBinding& b : calls) b.Invoke();
}

void FieldCodec<UiBinding>::Load(const nlohmann::json& j, UiBinding& v, LoadContext& ctx) {
  detail::ExpectType(j, nlohmann::json::value_t::object, "an object", ctx);
  // Starts from an empty binding; the argument check below relies on the kind being None until an
  // argument key is read.
  v = UiBinding{};
  bool hasTarget = false, hasMethod = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    PointerScope at(ctx, it.key());
    const std::string& key = it.key();
    if (key == "target") {
      FieldCodec<Handle<GameObject>>::Load(it.value(), v.target, ctx);
      hasTarget = true;
      continue;
    }
    if (key == "method") {
      FieldCodec<std::string>::Load(it.value(), v.method, ctx);
      if (v.method.empty()) ctx.Fail("the method name is empty");
      hasMethod = true;
      continue;
    }
    if (key != "int" && key != "float" && key != "string") ctx.Fail("unknown field");
    // With both "int" and "float" present, the first one read sets the kind and the second fails
    // here.
    if (v.arg.kind != MethodArg::Kind::None) ctx.Fail("a binding carries at most one argument");
    if (key == "int") {
      int i = 0;
      FieldCodec<int>::Load(it.value(), i, ctx);
      v.arg = MethodArg::Int(i);
    } else if (key == "float") {
      float f = 0;
      FieldCodec<float>::Load(it.value(), f, ctx);
      v.arg = MethodArg::Float(f);
    } else {
      std::string s;
      FieldCodec<std::string>::Load(it.value(), s, ctx);
      v.arg = MethodArg::String(std::move(s));
    }
  }
  if (!hasTarget) ctx.Fail("a binding needs a \"target\"");
  if (!hasMethod) ctx.Fail("a binding needs a \"method\"");
}

void FieldCodec<UiBinding>::Copy(const UiBinding& s, UiBinding& d, CopyContext& ctx) {
  // Only the target refers to an object and needs the copy context; the name and argument are
  // plain values.
  FieldCodec<Handle<GameObject>>::Copy(s.target, d.target, ctx);
  d.method = s.method;
  d.arg = s.arg;
}

}  // namespace engine
