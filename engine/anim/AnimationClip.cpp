/*
 * Turns clip JSON into an AnimationClip, refusing bad content at load so that sampling can rely on
 * ordered, non-empty keys. LoadResource parses the file and passes it to FromJson, which builds
 * the curves through ReadCurve and ReadValue and the events through ReadEvent, all sharing one
 * LoadContext that tracks the place in the file. The latest key or event time met on the way then
 * sets or checks the length.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimContent.h"

namespace engine {

using nlohmann::json;
namespace ac = animcontent;

namespace {

AnimProperty ReadProperty(const json& c, LoadContext& ctx) {
  std::string name = ac::RequireString(c, "property", ctx);
  if (name == "position") return AnimProperty::Position;
  if (name == "rotation") return AnimProperty::Rotation;
  if (name == "scale") return AnimProperty::Scale;
  if (name == "active") return AnimProperty::Active;
  // Entered only now, so a wrong name is reported at the property itself and a missing one at the
  // curve. Nothing is returned after Fail, which throws.
  PointerScope at(ctx, "property");
  ctx.Fail("'" + name + "' is not an animated property (position, rotation, scale, active)");
}

Vec4 ReadValue(const json& v, AnimProperty property, LoadContext& ctx) {
  switch (property) {
    case AnimProperty::Active: {
      bool on = false;
      FieldCodec<bool>::Load(v, on, ctx);
      return {on ? 1.0f : 0.0f, 0, 0, 0};
    }
    case AnimProperty::Rotation: {
      // Four numbers are a quaternion as it stands, scaled here to unit length: (0, 0, 0, 2) has
      // length 2 and becomes (0, 0, 0, 1). A length under 1e-6 is refused, as dividing by it would
      // give no usable rotation.
      if (v.is_array() && v.size() == 4) {
        Vec4 q;
        float* parts[] = {&q.x, &q.y, &q.z, &q.w};
        for (size_t i = 0; i < 4; ++i) {
          PointerScope at(ctx, i);
          *parts[i] = detail::LoadFloat(v[i], ctx);
        }
        float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (len < 1e-6f) ctx.Fail("a quaternion key must not be zero");
        return {q.x / len, q.y / len, q.z / len, q.w / len};
      }
      if (!v.is_array() || v.size() != 3)
        ctx.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
      Quat q;
      FieldCodec<Quat>::Load(v, q, ctx);
      return AnimationCurve::FromQuat(q);
    }
    case AnimProperty::Position:
    case AnimProperty::Scale:
      break;
  }
  Vec3 p;
  FieldCodec<Vec3>::Load(v, p, ctx);
  return AnimationCurve::FromVec3(p);
}

// Establishes what AnimationCurve takes for granted: at least one key, in ascending time order.
AnimationCurve ReadCurve(const json& c, LoadContext& ctx) {
  ac::ExpectKeys(c, {"path", "property", "keys"}, ctx);
  std::string path = ac::ReadString(c, "path", "", ctx);
  AnimProperty property = ReadProperty(c, ctx);
  const json* keys = ac::Find(c, "keys");
  if (!keys) ctx.Fail("missing \"keys\"");
  PointerScope atKeys(ctx, "keys");
  ac::ExpectArray(*keys, ctx);
  if (keys->empty()) ctx.Fail("a curve needs at least one key");
  std::vector<CurveKey> out;
  for (size_t i = 0; i < keys->size(); ++i) {
    PointerScope at(ctx, i);
    const json& k = (*keys)[i];
    ac::ExpectKeys(k, {"time", "value"}, ctx);
    if (!ac::Find(k, "time") || !ac::Find(k, "value"))
      ctx.Fail("a key has a \"time\" and a \"value\"");
    CurveKey key;
    key.time = ac::ReadFloat(k, "time", 0, ctx);
    if (key.time < 0) ctx.Fail("a key's time must not be negative");
    // Equal times are refused too, so two neighbouring keys have a positive span to interpolate
    // over: 0, 0.5, 0.5 fails at the third key.
    if (!out.empty() && key.time <= out.back().time)
      ctx.Fail("keys must be in increasing time order");
    PointerScope atValue(ctx, "value");
    key.value = ReadValue(k["value"], property, ctx);
    out.push_back(key);
  }
  return AnimationCurve(std::move(path), property, std::move(out));
}

AnimationEvent ReadEvent(const json& e, LoadContext& ctx) {
  ac::ExpectKeys(e, {"time", "method", "int", "float", "string"}, ctx);
  AnimationEvent ev;
  if (!ac::Find(e, "time")) ctx.Fail("missing \"time\"");
  ev.time = ac::ReadFloat(e, "time", 0, ctx);
  if (ev.time < 0) ctx.Fail("an event's time must not be negative");
  ev.method = ac::RequireString(e, "method", ctx);
  if (ev.method.empty()) ctx.Fail("an event names a method");
  // Counted by presence, so an argument of 0 or "" still counts. With none given, arg keeps its
  // default.
  int given = (ac::Find(e, "int") ? 1 : 0) + (ac::Find(e, "float") ? 1 : 0) +
              (ac::Find(e, "string") ? 1 : 0);
  if (given > 1) ctx.Fail("an event carries at most one argument (int, float or string)");
  if (ac::Find(e, "int")) ev.arg = MethodArg::Int(ac::ReadInt(e, "int", 0, ctx));
  if (ac::Find(e, "float")) ev.arg = MethodArg::Float(ac::ReadFloat(e, "float", 0, ctx));
  if (ac::Find(e, "string")) ev.arg = MethodArg::String(ac::ReadString(e, "string", "", ctx));
  return ev;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::LoadResource(const ResourceFile& file) {
  json j = Resources::ParseJsonFile(file.file);
  // The part after the last slash: "Anim/Hero/Run" gives "Run". Without a slash find_last_of
  // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string name = file.path.substr(file.path.find_last_of('/') + 1);
  return FromJson(j, file.file.string(), std::move(name));
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const json& j, const std::string& file,
                                                             std::string fallbackName) {
  LoadContext ctx;
  ctx.file = file;
  ac::ExpectKeys(j, {"name", "length", "loop", "curves", "events"}, ctx);
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = ac::ReadString(j, "name", std::move(fallbackName), ctx);
  clip->loop_ = ac::ReadBool(j, "loop", false, ctx);

  float lastTime = 0;
  if (const json* curves = ac::Find(j, "curves")) {
    PointerScope at(ctx, "curves");
    ac::ExpectArray(*curves, ctx);
    for (size_t i = 0; i < curves->size(); ++i) {
      PointerScope atCurve(ctx, i);
      AnimationCurve c = ReadCurve((*curves)[i], ctx);
      // Two curves for one property of one object would compete for the same value, leaving the
      // result to their order.
      for (const AnimationCurve& other : clip->curves_)
        if (other.path() == c.path() && other.property() == c.property())
          ctx.Fail("'" + c.path() + "' has this property animated twice");
      // Keys ascend, so the last one is where the curve ends.
      lastTime = std::max(lastTime, c.keys().back().time);
      clip->curves_.push_back(std::move(c));
    }
  }
  if (const json* events = ac::Find(j, "events")) {
    PointerScope at(ctx, "events");
    ac::ExpectArray(*events, ctx);
    for (size_t i = 0; i < events->size(); ++i) {
      PointerScope atEvent(ctx, i);
      clip->events_.push_back(ReadEvent((*events)[i], ctx));
      lastTime = std::max(lastTime, clip->events_.back().time);
    }
    // Stable, so events sharing a time keep their order in the file; playback walks this list in
    // order to fire them.
    std::stable_sort(
        clip->events_.begin(), clip->events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  // Without a "length" the clip ends at its last key or event: keys to 0.8 and an event at 1 give
  // 1. A given 1.5 leaves a held tail, while 0.9 fails, since the event lies beyond it.
  clip->length_ = lastTime;
  if (ac::Find(j, "length")) {
    clip->length_ = ac::ReadFloat(j, "length", 0, ctx);
    PointerScope at(ctx, "length");
    if (clip->length_ < 0) ctx.Fail("the length must not be negative");
    if (lastTime > clip->length_) ctx.Fail("a key or event lies after the end of the clip");
  }
  return clip;
}

}  // namespace engine
