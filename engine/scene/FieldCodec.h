// How each kind of loadable field is read from content and copied between objects.
// Add a specialisation of FieldCodec<T> for a new field type; records (plain structs) get
// one for free by declaring `static void Describe(engine::RecordBuilder<T>&)`.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "math/Color.h"
#include "math/Quat.h"
#include "math/Vec.h"
#include "scene/ContentError.h"
#include "scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// State of one content load: where we are (for messages) and what still needs resolving.
class LoadContext {
 public:
  std::string file;
  // Objects that root-relative references start from: one template root, or a scene's roots.
  std::vector<GameObject*> roots;
  bool isScene = false;

  [[noreturn]] void Fail(std::string_view what) const;
  std::string Pointer() const;
  void Push(std::string segment) { pointer_.push_back(std::move(segment)); }
  void Push(size_t index) { pointer_.push_back(std::to_string(index)); }
  void Pop() { pointer_.pop_back(); }
  // Runs after the whole tree exists, so references may point forwards.
  void Defer(std::function<void()> fixup);
  void RunDeferred();
  // The object at a '/'-path (see docs/content.md), or nullptr.
  GameObject* ResolvePath(std::string_view path) const;

 private:
  std::vector<std::string> pointer_;
  std::vector<std::function<void()>> deferred_;
};

// RAII for one JSON pointer segment.
class PointerScope {
 public:
  template <class S>
  PointerScope(LoadContext& ctx, S segment) : ctx_(ctx) {
    ctx_.Push(segment);
  }
  ~PointerScope() { ctx_.Pop(); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  LoadContext& ctx_;
};

// Source object id → its copy, for remapping references inside a copied tree.
class CopyContext {
 public:
  void Map(const Object& from, Object& to) { map_[key(from.Id())] = &to; }
  Object* Lookup(ObjectId id) const {
    auto it = map_.find(key(id));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  static uint64_t key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

template <class T, class Enable = void>
struct FieldCodec;

// Names for an enum's values in content: specialise with a `static constexpr` array of
// {value, "NAME"} pairs called `values`. Without one, enums load from integers only.
template <class E>
struct EnumNames;

namespace detail {
// No length, time, speed, mass or pixel size in a game comes near this; beyond it float
// arithmetic in physics and layout stops meaning anything (a radius of 1e38 squared is inf).
inline constexpr double kMaxContentNumber = 1e6;
template <class T>
concept HasEnumNames = requires { EnumNames<T>::values; };
void ExpectType(const nlohmann::json& j, nlohmann::json::value_t t, const char* what,
                LoadContext& ctx);
float LoadFloat(const nlohmann::json& j, LoadContext& ctx);
// References: {"ref": "path"} inside this load, {"template": "path"} a template asset.
GameObject* LoadObjectRef(const nlohmann::json& j, LoadContext& ctx, bool& deferred,
                          std::string& path);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Load(const nlohmann::json& j, bool& v, LoadContext& ctx) {
    detail::ExpectType(j, nlohmann::json::value_t::boolean, "true or false", ctx);
    v = j.get<bool>();
  }
  static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<int> {
  static void Load(const nlohmann::json& j, int& v, LoadContext& ctx);
  static void Copy(const int& s, int& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<float> {
  static void Load(const nlohmann::json& j, float& v, LoadContext& ctx) {
    v = detail::LoadFloat(j, ctx);
  }
  static void Copy(const float& s, float& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static void Load(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
    detail::ExpectType(j, nlohmann::json::value_t::string, "a string", ctx);
    v = j.get<std::string>();
  }
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
  static void Load(const nlohmann::json& j, Vec2& v, LoadContext& ctx);
  static void Copy(const Vec2& s, Vec2& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
  static void Load(const nlohmann::json& j, Vec3& v, LoadContext& ctx);
  static void Copy(const Vec3& s, Vec3& d, CopyContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quat> {
  static void Load(const nlohmann::json& j, Quat& v, LoadContext& ctx);
  static void Copy(const Quat& s, Quat& d, CopyContext&) { d = s; }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> {
  static void Load(const nlohmann::json& j, Color& v, LoadContext& ctx);
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(const nlohmann::json& j, E& v, LoadContext& ctx) {
    if constexpr (detail::HasEnumNames<E>) {
      if (j.is_string()) {
        for (auto& [value, name] : EnumNames<E>::values)
          if (j.get<std::string>() == name) {
            v = value;
            return;
          }
        ctx.Fail("'" + j.get<std::string>() + "' is not a known value");
      }
    }
    int i = 0;
    FieldCodec<int>::Load(j, i, ctx);
    v = static_cast<E>(i);
  }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Load(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    detail::ExpectType(j, nlohmann::json::value_t::array, "an array", ctx);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PointerScope at(ctx, i);
      FieldCodec<T>::Load(j[i], v[i], ctx);
    }
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Load(const nlohmann::json& j, std::array<T, N>& v, LoadContext& ctx) {
    detail::ExpectType(j, nlohmann::json::value_t::array, "an array", ctx);
    if (j.size() != N) ctx.Fail("expected " + std::to_string(N) + " entries");
    for (size_t i = 0; i < N; ++i) {
      PointerScope at(ctx, i);
      FieldCodec<T>::Load(j[i], v[i], ctx);
    }
  }
  static void Copy(const std::array<T, N>& s, std::array<T, N>& d, CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
};

// Object, transform and component references.
template <class T>
struct FieldCodec<Handle<T>> {
  static void Load(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx);
  static void Copy(const Handle<T>& s, Handle<T>& d, CopyContext& ctx) {
    Object* mapped = ctx.Lookup(s.Id());
    d = mapped ? Handle<T>(static_cast<T*>(mapped)) : s;
  }
};

// Resources held by shared pointer load by path through Resources::Load<T>.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
  static void Load(const nlohmann::json& j, std::shared_ptr<const T>& v, LoadContext& ctx);
  static void Copy(const std::shared_ptr<const T>& s, std::shared_ptr<const T>& d,
                   CopyContext&) {
    d = s;
  }
};

// Plain records: `static void Describe(RecordBuilder<T>&)` lists their fields.
template <class T>
class RecordBuilder {
 public:
  struct Field {
    std::string name;
    std::function<void(T&, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const T&, T&, CopyContext&)> copy;
  };
  template <class M>
  RecordBuilder& Add(std::string name, M T::*member) {
    fields.push_back({std::move(name),
                      [member](T& o, const nlohmann::json& j, LoadContext& c) {
                        FieldCodec<M>::Load(j, o.*member, c);
                      },
                      [member](const T& s, T& d, CopyContext& c) {
                        FieldCodec<M>::Copy(s.*member, d.*member, c);
                      }});
    return *this;
  }
  std::vector<Field> fields;
};

template <class T>
concept Record = requires(RecordBuilder<T>& b) { T::Describe(b); };

template <Record T>
struct FieldCodec<T> {
  static const RecordBuilder<T>& Fields() {
    static const RecordBuilder<T> b = [] {
      RecordBuilder<T> r;
      T::Describe(r);
      return r;
    }();
    return b;
  }
  static void Load(const nlohmann::json& j, T& v, LoadContext& ctx) {
    detail::ExpectType(j, nlohmann::json::value_t::object, "an object", ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
      PointerScope at(ctx, it.key());
      const typename RecordBuilder<T>::Field* f = nullptr;
      for (auto& x : Fields().fields)
        if (x.name == it.key()) f = &x;
      if (!f) ctx.Fail("unknown field");
      f->load(v, it.value(), ctx);
    }
  }
  static void Copy(const T& s, T& d, CopyContext& ctx) {
    for (auto& f : Fields().fields) f.copy(s, d, ctx);
  }
};

}  // namespace engine

#include "scene/GameObject.h"
#include "scene/Resources.h"

namespace engine {

namespace detail {
template <class T>
void BindHandle(GameObject& o, Handle<T>& v, const std::string& file, const std::string& pointer) {
  if constexpr (std::is_same_v<T, GameObject>) {
    v = &o;
  } else if constexpr (std::is_same_v<T, Transform>) {
    v = &o.transform();
  } else {
    T* c = o.GetComponent<T>();
    if (!c) throw ContentError(file, pointer, "'" + o.name + "' has no component of that type");
    v = c;
  }
}
}  // namespace detail

template <class T>
void FieldCodec<Handle<T>>::Load(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx) {
  v = nullptr;
  if (j.is_null()) return;
  bool deferred = false;
  std::string path;
  GameObject* now = detail::LoadObjectRef(j, ctx, deferred, path);
  if (!deferred) {
    detail::BindHandle(*now, v, ctx.file, ctx.Pointer());
    return;
  }
  // The field lives in a heap-held component or record that outlives the load.
  ctx.Defer([&ctx, target = &v, path, pointer = ctx.Pointer()]() {
    GameObject* o = ctx.ResolvePath(path);
    if (!o) throw ContentError(ctx.file, pointer, "no object at '" + path + "'");
    detail::BindHandle(*o, *target, ctx.file, pointer);
  });
}

template <class T>
void FieldCodec<std::shared_ptr<const T>>::Load(const nlohmann::json& j,
                                                std::shared_ptr<const T>& v,
                                                LoadContext& ctx) {
  v = nullptr;
  if (j.is_null()) return;
  detail::ExpectType(j, nlohmann::json::value_t::string, "a resource path", ctx);
  v = Resources::Load<T>(j.get<std::string>());
  if (!v) ctx.Fail("no resource at '" + j.get<std::string>() + "'");
}

}  // namespace engine
