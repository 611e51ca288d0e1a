/*
 * Turns an animator controller's JSON into a read-only AnimatorController in which names have
 * become indices. Parameters are read first because conditions look them up; within a layer, the
 * states are read before the transitions that point at them. Conditions then hold parameter
 * indices and transitions hold state indices. Last, the curves of each layer's clips are merged
 * into one binding table shared by the whole controller, which states and layers refer to by
 * index. A LoadContext passes through all the readers, and nested PointerScope objects tell it
 * which part of the JSON is being read when Fail is called.
 */
#include "anim/AnimatorController.h"

#include <algorithm>

#include "anim/AnimContent.h"

namespace engine {

using nlohmann::json;
namespace ac = animcontent;

// Linear search returning the first match, or -1. Transitions and defaultState store the result,
// so the order of states must not change once they are resolved.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

namespace {

// Reads one parameter. The default is decoded with the codec of the declared type, so the type has
// to be settled first.
AnimatorParameter ReadParameter(const json& p, LoadContext& ctx) {
  ac::ExpectKeys(p, {"name", "type", "default"}, ctx);
  AnimatorParameter out;
  out.name = ac::RequireString(p, "name", ctx);
  std::string type = ac::RequireString(p, "type", ctx);
  const json* d = ac::Find(p, "default");
  if (type == "trigger") {
    out.type = AnimatorParameterType::Trigger;
    // Even an explicit false is refused here, because the mere presence of the key counts.
    if (d) ctx.Fail("a trigger has no default");
    return out;
  }
  if (type == "bool")
    out.type = AnimatorParameterType::Bool;
  else if (type == "int")
    out.type = AnimatorParameterType::Int;
  else if (type == "float")
    out.type = AnimatorParameterType::Float;
  else {
    PointerScope at(ctx, "type");
    ctx.Fail("'" + type + "' is not a parameter type (trigger, bool, int, float)");
  }
  // Without a default the parameter keeps the initial values of its struct.
  if (!d) return out;
  PointerScope at(ctx, "default");
  if (out.type == AnimatorParameterType::Bool) FieldCodec<bool>::Load(*d, out.defaultBool, ctx);
  if (out.type == AnimatorParameterType::Int) FieldCodec<int>::Load(*d, out.defaultInt, ctx);
  if (out.type == AnimatorParameterType::Float) FieldCodec<float>::Load(*d, out.defaultFloat, ctx);
  return out;
}

// Accepts two forms: a bare string naming the parameter, or an object with parameter, op and
// value. The bare form leaves op empty and value null, so it suits triggers and bools, while an
// int or float named that way ends in the op failure below.
AnimatorCondition ReadCondition(const json& c, const std::vector<AnimatorParameter>& params,
                                LoadContext& ctx) {
  AnimatorCondition out;
  std::string name;
  const json* value = nullptr;
  std::string op;
  if (c.is_string()) {
    name = c.get<std::string>();
  } else {
    ac::ExpectKeys(c, {"parameter", "op", "value"}, ctx);
    name = ac::RequireString(c, "parameter", ctx);
    op = ac::ReadString(c, "op", "", ctx);
    value = ac::Find(c, "value");
  }
  auto it = std::find_if(params.begin(), params.end(),
                         [&](const AnimatorParameter& p) { return p.name == name; });
  // The lines after this dereference the iterator, so they rely on Fail not returning.
  if (it == params.end()) ctx.Fail("no parameter named '" + name + "'");
  out.parameter = static_cast<int>(it - params.begin());

  switch (it->type) {
    case AnimatorParameterType::Trigger:
      if (!op.empty() || value) ctx.Fail("a trigger condition has no op or value");
      return out;
    case AnimatorParameterType::Bool:
      if (!op.empty()) ctx.Fail("a bool condition takes a \"value\" (true or false), no op");
      // With no value given, boolValue stays as AnimatorCondition initialises it.
      if (value) {
        PointerScope at(ctx, "value");
        FieldCodec<bool>::Load(*value, out.boolValue, ctx);
      }
      return out;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
      break;
  }
  bool isInt = it->type == AnimatorParameterType::Int;
  // Equality tests are accepted for ints only; a float condition with "==" falls through to the
  // failure.
  if (op == ">")
    out.op = AnimatorCondition::Op::Greater;
  else if (op == "<")
    out.op = AnimatorCondition::Op::Less;
  else if (isInt && op == "==")
    out.op = AnimatorCondition::Op::Equals;
  else if (isInt && op == "!=")
    out.op = AnimatorCondition::Op::NotEquals;
  else
    ctx.Fail(isInt ? "an int condition needs \"op\": \">\", \"<\", \"==\" or \"!=\""
                   : "a float condition needs \"op\": \">\" or \"<\"");
  if (!value) ctx.Fail("missing \"value\"");
  PointerScope at(ctx, "value");
  if (isInt) {
    int v = 0;
    FieldCodec<int>::Load(*value, v, ctx);
    // Both numeric types share one float threshold, so an int 3 is stored as 3.0.
    out.value = static_cast<float>(v);
  } else {
    FieldCodec<float>::Load(*value, out.value, ctx);
  }
  return out;
}

// The layer must already hold all its states, since the target is resolved to an index at once.
// With fromAny set, canTransitionToSelf is an accepted key as well.
AnimatorTransition ReadTransition(const json& t, const AnimatorLayer& layer,
                                  const std::vector<AnimatorParameter>& params, bool fromAny,
                                  LoadContext& ctx) {
  if (fromAny)
    ac::ExpectKeys(t, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"},
                   ctx);
  else
    ac::ExpectKeys(t, {"to", "conditions", "exitTime", "duration", "offset"}, ctx);
  AnimatorTransition out;
  std::string to = ac::RequireString(t, "to", ctx);
  out.to = layer.FindState(to);
  if (out.to < 0) {
    PointerScope at(ctx, "to");
    ctx.Fail("no state named '" + to + "' in layer '" + layer.name + "'");
  }
  if (const json* conds = ac::Find(t, "conditions")) {
    PointerScope at(ctx, "conditions");
    ac::ExpectArray(*conds, ctx);
    for (size_t i = 0; i < conds->size(); ++i) {
      PointerScope atCond(ctx, i);
      out.conditions.push_back(ReadCondition((*conds)[i], params, ctx));
    }
  }
  // Presence is recorded apart from the value, because an explicit exitTime of 0 reads the same as
  // a missing one. A transition with exitTime 0 and no conditions is therefore accepted, while one
  // with neither is refused.
  out.hasExitTime = ac::Find(t, "exitTime") != nullptr;
  out.exitTime = ac::ReadFloat(t, "exitTime", 0, ctx);
  out.duration = ac::ReadFloat(t, "duration", 0, ctx);
  out.offset = ac::ReadFloat(t, "offset", 0, ctx);
  out.canTransitionToSelf = ac::ReadBool(t, "canTransitionToSelf", false, ctx);
  if (out.duration < 0) {
    PointerScope at(ctx, "duration");
    ctx.Fail("the duration must not be negative");
  }
  if (out.exitTime < 0) {
    PointerScope at(ctx, "exitTime");
    ctx.Fail("the exit time must not be negative");
  }
  // It would fire on every frame.
  if (!out.hasExitTime && out.conditions.empty())
    ctx.Fail("a transition needs conditions or an exit time");
  return out;
}

}  // namespace

// The disk path serves for parsing and error context, while the resource path becomes the
// controller's name.
std::shared_ptr<const AnimatorController> AnimatorController::LoadResource(
    const ResourceFile& file) {
  json j = Resources::ParseJsonFile(file.file);
  return FromJson(j, file.file.string(), file.path);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j,
                                                                       const std::string& file,
                                                                       std::string name) {
  LoadContext ctx;
  ctx.file = file;
  ac::ExpectKeys(j, {"parameters", "layers"}, ctx);
  auto out = std::make_shared<AnimatorController>();
  out->name_ = std::move(name);

  if (const json* params = ac::Find(j, "parameters")) {
    PointerScope at(ctx, "parameters");
    ac::ExpectArray(*params, ctx);
    for (size_t i = 0; i < params->size(); ++i) {
      PointerScope atParam(ctx, i);
      AnimatorParameter p = ReadParameter((*params)[i], ctx);
      // Checked before the push, so a parameter is compared only with those ahead of it and never
      // with itself.
      if (out->FindParameter(p.name) >= 0) ctx.Fail("a second parameter named '" + p.name + "'");
      out->parameters_.push_back(std::move(p));
    }
  }

  const json* layers = ac::Find(j, "layers");
  if (!layers) ctx.Fail("missing \"layers\"");
  // Stays open to the end of the function, so every scope in the loop nests beneath it, as in
  // layers, 0, states, 2.
  PointerScope atLayers(ctx, "layers");
  ac::ExpectArray(*layers, ctx);
  if (layers->empty()) ctx.Fail("a controller needs at least one layer");
  for (size_t li = 0; li < layers->size(); ++li) {
    PointerScope atLayer(ctx, li);
    const json& lj = (*layers)[li];
    ac::ExpectKeys(lj, {"name", "weight", "defaultState", "states", "anyState"}, ctx);
    AnimatorLayer layer;
    // An unnamed layer is named by its position, so the first becomes "Layer 0".
    layer.name = ac::ReadString(lj, "name", "Layer " + std::to_string(li), ctx);
    layer.weight = ac::ReadFloat(lj, "weight", 1, ctx);

    const json* states = ac::Find(lj, "states");
    if (!states) ctx.Fail("missing \"states\"");
    {
      // The enclosing block ends this scope before anyState and defaultState are read, as those
      // sit beside "states" and not inside it.
      PointerScope atStates(ctx, "states");
      ac::ExpectArray(*states, ctx);
      if (states->empty()) ctx.Fail("a layer needs at least one state");
      // States first, so transitions may name states further down.
      for (size_t si = 0; si < states->size(); ++si) {
        PointerScope atState(ctx, si);
        const json& sj = (*states)[si];
        ac::ExpectKeys(sj, {"name", "clip", "speed", "loop", "transitions"}, ctx);
        AnimatorState s;
        s.name = ac::RequireString(sj, "name", ctx);
        if (layer.FindState(s.name) >= 0) ctx.Fail("a second state named '" + s.name + "'");
        std::string clipPath = ac::ReadString(sj, "clip", "", ctx);
        if (!clipPath.empty()) {
          s.clip = Resources::Load<AnimationClip>(clipPath);
          PointerScope atClip(ctx, "clip");
          if (!s.clip) ctx.Fail("no clip at '" + clipPath + "'");
        }
        s.speed = ac::ReadFloat(sj, "speed", 1, ctx);
        // The clip's own loop setting is only the fallback; a "loop" key on the state overrides
        // it, and a state without a clip defaults to false.
        s.loop = ac::ReadBool(sj, "loop", s.clip && s.clip->loop(), ctx);
        layer.states.push_back(std::move(s));
      }
      for (size_t si = 0; si < states->size(); ++si) {
        const json* ts = ac::Find((*states)[si], "transitions");
        if (!ts) continue;
        PointerScope atState(ctx, si);
        PointerScope atTransitions(ctx, "transitions");
        ac::ExpectArray(*ts, ctx);
        for (size_t ti = 0; ti < ts->size(); ++ti) {
          PointerScope atTransition(ctx, ti);
          AnimatorTransition t = ReadTransition((*ts)[ti], layer, out->parameters_, false, ctx);
          layer.states[si].transitions.push_back(std::move(t));
        }
      }
    }
    if (const json* any = ac::Find(lj, "anyState")) {
      PointerScope atAny(ctx, "anyState");
      ac::ExpectArray(*any, ctx);
      for (size_t ti = 0; ti < any->size(); ++ti) {
        PointerScope atTransition(ctx, ti);
        layer.anyState.push_back(ReadTransition((*any)[ti], layer, out->parameters_, true, ctx));
      }
    }
    if (ac::Find(lj, "defaultState")) {
      std::string def = ac::ReadString(lj, "defaultState", "", ctx);
      layer.defaultState = layer.FindState(def);
      PointerScope at(ctx, "defaultState");
      if (layer.defaultState < 0) ctx.Fail("no state named '" + def + "'");
    }

    // Curves with the same path and property share one binding, even across layers. If one state's
    // clip has curves X and Y and the next has Y and Z, the table becomes X, Y, Z, the states get
    // 0, 1 and 1, 2, and the layer collects 0, 1, 1, 2.
    for (AnimatorState& s : layer.states) {
      if (!s.clip) continue;
      for (const AnimationCurve& c : s.clip->curves()) {
        auto& all = out->bindings_;
        auto it = std::find_if(all.begin(), all.end(), [&](const AnimatorBinding& b) {
          return b.path == c.path() && b.property == c.property();
        });
        // Must be computed before push_back, which may invalidate the iterator. When nothing
        // matched it equals the old size, which is exactly where the new binding lands.
        int index = static_cast<int>(it - all.begin());
        if (it == all.end()) all.push_back({c.path(), c.property()});
        // Left unsorted and with one entry per curve, so entry i belongs to the clip's curve i.
        s.curveBindings.push_back(index);
        layer.bindings.push_back(index);
      }
    }
    // std::unique drops only adjacent repeats, hence the sort: 0, 1, 1, 2 becomes 0, 1, 2.
    std::sort(layer.bindings.begin(), layer.bindings.end());
    layer.bindings.erase(std::unique(layer.bindings.begin(), layer.bindings.end()),
                         layer.bindings.end());
    out->layers_.push_back(std::move(layer));
  }
  return out;
}

}  // namespace engine
