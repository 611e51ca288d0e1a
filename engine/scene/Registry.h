// The component registry: every component type's name, factory, loadable fields and
// bindable methods. Content builds objects through it, copies go field by field through
// it, and UI bindings and animation events call methods by name through it.
//
//   void Door::Describe(engine::TypeBuilder<Door>& t) {
//     t.Field("speed", &Door::speed).Method("Open", &Door::Open);
//   }
//   ENGINE_COMPONENT(Door)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Component.h"
#include "scene/FieldCodec.h"

namespace engine {

// The one argument a binding may carry.
struct MethodArg {
  enum class Kind { None, Int, Float, String } kind = Kind::None;
  int i = 0;
  float f = 0;
  std::string s;
  static MethodArg Int(int v) { return {Kind::Int, v, 0, {}}; }
  static MethodArg Float(float v) { return {Kind::Float, 0, v, {}}; }
  static MethodArg String(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }
};

struct FieldInfo {
  std::string name;
  // `host` is the object holding the field (a Component* for components).
  std::function<void(void* host, const nlohmann::json&, LoadContext&)> load;
  std::function<void(const void* src, void* dst, CopyContext&)> copy;
};

struct MethodInfo {
  std::string name;
  MethodArg::Kind arg = MethodArg::Kind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;    // own fields first, then inherited ones once resolved
  std::vector<MethodInfo> methods;  // likewise
  std::type_index base{typeid(void)};
  bool resolved = false;
  // Builds content when it starts (a room loader): placed only in scene files, since every
  // copy of a template holding one would build another.
  bool sceneOnly = false;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

class Registry {
 public:
  static Registry& Get();
  ComponentType& Add(std::string name, std::type_index type);
  // nullptr for an unknown name or type.
  const ComponentType* Find(std::string_view name);
  const ComponentType* FindByType(std::type_index type);
  // Calls a registered method by name; false (and logged) when the component has none.
  bool Invoke(Component& target, std::string_view method, const MethodArg& arg = {});
  // Looks through the object's components for the method; true if one took it.
  bool InvokeOnObject(GameObject& target, std::string_view method, const MethodArg& arg = {});

 private:
  void Resolve(ComponentType& t);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    t_.fields.push_back({std::move(name),
                         [member](void* host, const nlohmann::json& j, LoadContext& ctx) {
                           auto& obj = static_cast<T&>(*static_cast<Component*>(host));
                           FieldCodec<M>::Load(j, obj.*member, ctx);
                         },
                         [member](const void* src, void* dst, CopyContext& ctx) {
                           auto& s = static_cast<const T&>(*static_cast<const Component*>(src));
                           auto& d = static_cast<T&>(*static_cast<Component*>(dst));
                           FieldCodec<M>::Copy(s.*member, d.*member, ctx);
                         }});
    return *this;
  }

  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    return Add(std::move(name), MethodArg::Kind::None,
               [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(int)) {
    return Add(std::move(name), MethodArg::Kind::Int,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(float)) {
    return Add(std::move(name), MethodArg::Kind::Float,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(const std::string&)) {
    return Add(std::move(name), MethodArg::Kind::String,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(std::string)) {
    return Add(std::move(name), MethodArg::Kind::String,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }

  // Marks the type as placed only in scenes, never in a template (see ComponentType).
  TypeBuilder& SceneOnly() {
    t_.sceneOnly = true;
    return *this;
  }

  // Inherits the fields and methods registered for base class B.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    t_.base = std::type_index(typeid(B));
    return *this;
  }

 private:
  TypeBuilder& Add(std::string name, MethodArg::Kind kind,
                   std::function<void(Component&, const MethodArg&)> call) {
    t_.methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  ComponentType& t_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentType& t = Registry::Get().Add(name, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (Describable<T>) {
      TypeBuilder<T> b(t);
      T::Describe(b);
    }
  }
};

}  // namespace engine

#define ENGINE_REGISTRAR_CAT2(a, b) a##b
#define ENGINE_REGISTRAR_CAT(a, b) ENGINE_REGISTRAR_CAT2(a, b)
// Registers a component type under its unqualified class name (or the name given).
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NAMED(Type, #Type)
#define ENGINE_COMPONENT_NAMED(Type, Name)                                           \
  static const ::engine::ComponentRegistrar<Type> ENGINE_REGISTRAR_CAT(engineReg_, \
                                                                      __COUNTER__)(Name);
