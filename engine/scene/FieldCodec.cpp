/*
 * Turns JSON values into typed fields and rejects malformed ones with a ContentError carrying the
 * file and the JSON pointer of the value being read. LoadContext::Fail throws, so loaders simply
 * carry on after a check that passed. References inside the same load take two stages: Defer
 * queues a fixup while the tree is built, and RunDeferred later runs the queue. ResolvePath
 * searches from `roots`, so these must be filled before the fixups run.
 */
#include "scene/FieldCodec.h"

#include <cmath>
#include <limits>

#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/Transform.h"

namespace engine {

using nlohmann::json;

void LoadContext::Fail(std::string_view what) const {
  // An empty pointer is the document itself; say so rather than name no place.
  throw ContentError(file, Pointer(),
                     pointer_.empty() ? "the root: " + std::string(what) : std::string(what));
}

std::string LoadContext::Pointer() const {
  std::string p;
  for (const std::string& s : pointer_) {
    p += '/';
    // JSON pointer escaping: "~" → "~0", "/" → "~1".
    for (char c : s) {
      if (c == '~')
        p += "~0";
      else if (c == '/')
        p += "~1";
      else
        p += c;
    }
  }
  return p;
}

void LoadContext::Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }

// The queue is moved out before the loop, so a fixup that calls Defer cannot disturb the
// iteration; its new entry waits for the next RunDeferred. If a fixup throws, the ones after it
// are dropped.
void LoadContext::RunDeferred() {
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& f : list) f();
}

// In a template, paths start below the single root, and "" or "." means the root itself. In a
// scene the first segment picks a root by name: "A/B/C" finds root A, then looks for "B/C" under
// it.
GameObject* LoadContext::ResolvePath(std::string_view path) const {
  if (roots.empty()) return nullptr;
  if (!isScene) {
    if (path.empty() || path == ".") return roots.front();
    Transform* t = roots.front()->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (GameObject* r : roots) {
    // Roots may share a name, so a match that lacks the rest of the path does not end the search;
    // the next root of that name is tried.
    if (r->name != first) continue;
    Transform* t = rest.empty() ? &r->transform() : r->transform().Find(rest);
    if (t) return &t->gameObject();
  }
  return nullptr;
}

namespace detail {

void ExpectType(const json& j, json::value_t t, const char* what, LoadContext& ctx) {
  bool ok = j.type() == t;
  // The JSON library stores 3 and 3.0 under different types, so asking for a float accepts either
  // kind of number.
  if (t == json::value_t::number_float) ok = j.is_number();
  if (!ok) ctx.Fail(std::string("expected ") + what + ", found " + j.type_name());
}

float LoadFloat(const json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + j.type_name());
  double d = j.get<double>();
  // Tested as a double, before narrowing could round the value: 1000000 passes and 1000000.01
  // fails.
  if (!std::isfinite(d) || std::fabs(d) > kMaxContentNumber)
    ctx.Fail("the number " + j.dump() + " is out of range (content numbers lie within ±1e6)");
  return static_cast<float>(d);
}

GameObject* LoadObjectRef(const json& j, LoadContext& ctx, bool& deferred, std::string& path) {
  deferred = false;
  if (!j.is_object() || j.size() != 1)
    ctx.Fail("expected a reference: {\"ref\": \"path\"} or {\"template\": \"path\"}");
  if (auto it = j.find("ref"); it != j.end()) {
    if (!it->is_string()) ctx.Fail("a \"ref\" is a path string");
    path = it->get<std::string>();
    // The target may come later in the tree, so only the path is handed back; the null result
    // means "not yet" and callers must test `deferred` first.
    deferred = true;
    return nullptr;
  }
  if (auto it = j.find("template"); it != j.end()) {
    if (!it->is_string()) ctx.Fail("a \"template\" is a resource path string");
    // Checked before the load, so a template that leads back to itself is reported with its reason
    // at this pointer.
    if (std::string why = Resources::TemplateCycle(it->get<std::string>()); !why.empty())
      ctx.Fail(why);
    Handle<GameObject> t = Resources::LoadTemplate(it->get<std::string>());
    if (!t) ctx.Fail("no template at '" + it->get<std::string>() + "'");
    return t.Get();
  }
  ctx.Fail("expected a reference: {\"ref\": \"path\"} or {\"template\": \"path\"}");
}

}  // namespace detail

void FieldCodec<int>::Load(const json& j, int& v, LoadContext& ctx) {
  if (!j.is_number_integer()) {
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      // 3.0 written by a tool is still the integer 3.
    } else {
      ctx.Fail(std::string("expected an integer, found ") + j.type_name());
    }
  }
  double d = j.get<double>();
  // A double holds every 32-bit int exactly, so the comparison is precise: 2147483647 passes,
  // 2147483648 fails. It must precede the cast, because converting an out-of-range double to an
  // integer is undefined.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    ctx.Fail("the integer is out of range");
  v = static_cast<int>(j.is_number_integer() ? j.get<long long>() : static_cast<long long>(d));
}

namespace {
void LoadFloats(const json& j, float* out, size_t minN, size_t maxN, LoadContext& ctx) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN)
    ctx.Fail("expected an array of " + std::to_string(minN) +
             (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    // Adds the index to the error pointer, so a bad second entry is reported as ".../1".
    PointerScope at(ctx, i);
    out[i] = detail::LoadFloat(j[i], ctx);
  }
}
}  // namespace

void FieldCodec<Vec2>::Load(const json& j, Vec2& v, LoadContext& ctx) {
  float f[2] = {0, 0};
  LoadFloats(j, f, 2, 2, ctx);
  v = {f[0], f[1]};
}

void FieldCodec<Vec3>::Load(const json& j, Vec3& v, LoadContext& ctx) {
  float f[3] = {0, 0, 0};
  // Two numbers are enough; z then keeps its 0, so [1, 2] loads as (1, 2, 0).
  LoadFloats(j, f, 2, 3, ctx);
  v = {f[0], f[1], f[2]};
}

void FieldCodec<Quat>::Load(const json& j, Quat& v, LoadContext& ctx) {
  float f[3] = {0, 0, 0};
  LoadFloats(j, f, 3, 3, ctx);
  v = Quat::Euler(f[0], f[1], f[2]);
}

void FieldCodec<Color>::Load(const json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), v))
      ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float f[4] = {1, 1, 1, 1};
  // With three numbers alpha keeps its initial 1, which is opaque.
  LoadFloats(j, f, 3, 4, ctx);
  v = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
