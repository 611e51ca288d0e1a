/*
 * Plays a controller's layered state machines on an object and its children. Ready binds lazily,
 * resolving the animated objects and resetting states and parameters whenever the controller is
 * not the bound one. Advance steps the playing states, collects the events crossed, tries
 * transitions, writes the blended pose if dirty_ is set, and fires the events last. Play,
 * CrossFade and transitions all change state through Enter. boundTo_ tells whether the
 * per-controller arrays match controller_; getters called before binding answer from the
 * controller's defaults.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorSystem.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "math/Mathf.h"
#include "scene/World.h"

namespace engine {

namespace {

Vec4 ReadProperty(const Transform& t, AnimProperty p) {
  switch (p) {
    case AnimProperty::Position:
      return AnimationCurve::FromVec3(t.localPosition());
    case AnimProperty::Rotation:
      return AnimationCurve::FromQuat(t.localRotation());
    case AnimProperty::Scale:
      return AnimationCurve::FromVec3(t.localScale());
    case AnimProperty::Active:
      break;
  }
  return {t.gameObject().activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
}

// Writes only real changes, so transform versions keep meaning "it moved".
void WriteProperty(Transform& t, AnimProperty p, Vec4 v) {
  switch (p) {
    case AnimProperty::Position:
      if (t.localPosition() != AnimationCurve::ToVec3(v))
        t.SetLocalPosition(AnimationCurve::ToVec3(v));
      return;
    case AnimProperty::Rotation:
      if (t.localRotation() != AnimationCurve::ToQuat(v))
        t.SetLocalRotation(AnimationCurve::ToQuat(v));
      return;
    case AnimProperty::Scale:
      if (t.localScale() != AnimationCurve::ToVec3(v)) t.SetLocalScale(AnimationCurve::ToVec3(v));
      return;
    case AnimProperty::Active:
      break;
  }
  bool on = v.x >= 0.5f;
  if (t.gameObject().activeSelf() != on) t.gameObject().SetActive(on);
}

// A looping state without length counts as not looping, which keeps the divisions by length away
// from zero.
bool Loops(const AnimatorState& s) { return s.loop && s.length() > 0; }

// Not wrapped: 5 s into a 2 s state is 2.5, so whole passes can be counted. A state without length
// jumps from 0 to 1 once any time has passed, which lets exit times up to 1 be met.
double Normalized(const AnimatorState& s, double time) {
  double len = s.length();
  if (len > 0) return time / len;
  return time > 0 ? 1.0 : 0.0;
}

const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      break;
  }
  return "float";
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable_)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("Rebind", &Animator::Rebind);
}

ENGINE_COMPONENT(Animator)

// --- binding ---------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Forgetting the bound pointer makes Ready bind afresh even when the same controller is set
  // again, with rest values read from the objects as they now stand.
  boundTo_ = nullptr;
  layers_.clear();
  Ready();
}

bool Animator::Ready() {
  if (!controller_) return false;
  if (boundTo_ != controller_.get()) {
    // Emptied before Bind, which skips filled targets; otherwise the new controller's slots would
    // keep objects and rest values of the old one.
    targets_.assign(controller_->bindings().size(), {});
    rest_.assign(controller_->bindings().size(), {});
    Bind();
    ResetStates();
  }
  return true;
}

// Finds the object behind each binding and records its present value as the rest pose. After Ready
// has emptied the targets this covers the whole list; from Rebind it fills in only those missing
// or gone.
void Animator::Bind() {
  // Content may animate optional parts, so a missing one is only worth a warning once.
  static std::unordered_set<std::string> reported;
  const auto& bindings = controller_->bindings();
  for (size_t i = 0; i < bindings.size(); ++i) {
    if (targets_[i]) continue;  // still there: keep the rest value first seen
    const AnimatorBinding& b = bindings[i];
    Transform* t = b.path.empty() ? &transform() : transform().Find(b.path);
    if (!t) {
      // The set is shared by all animators and keyed by controller and path, so many copies of one
      // object give one warning. The slot stays empty and ApplyPose passes over it.
      if (reported.insert(controller_->name() + "|" + b.path).second)
        Log::Warning("Animator on '" + gameObject().name + "': controller '" + controller_->name() +
                     "' animates '" + b.path + "', which is not there; skipped");
      continue;
    }
    targets_[i] = t;
    rest_[i] = ReadProperty(*t, b.property);
  }
  pose_.resize(bindings.size());
  scratchTarget_.resize(bindings.size());
  scratchSource_.resize(bindings.size());
  // From here on Ready takes the controller as bound; it calls ResetStates right after, to size
  // layers_ and params_ to match.
  boundTo_ = controller_.get();
}

void Animator::ResetStates() {
  const auto& layers = controller_->layers();
  layers_.assign(layers.size(), {});
  for (size_t l = 0; l < layers.size(); ++l) {
    layers_[l].current.state = layers[l].defaultState;
    // The base layer is put at full weight, whatever the content gives.
    layers_[l].weight = l == 0 ? 1.0f : Mathf::Clamp01(layers[l].weight);
  }
  const auto& params = controller_->parameters();
  params_.assign(params.size(), {});
  for (size_t i = 0; i < params.size(); ++i)
    params_[i] = {params[i].defaultBool, params[i].defaultInt, params[i].defaultFloat};
  // Makes the next Advance write a pose even at speed 0.
  dirty_ = true;
}

void Animator::Rebind() {
  if (!Ready()) return;
  // If Ready has just bound, this only repeats the work. Otherwise children added since are picked
  // up, while those still there keep their first rest values, not the pose they are in now.
  Bind();
  ResetStates();
}

void Animator::OnActivate() {
  AnimatorSystem::Of(world()).Add(*this);
  // Room for the events a step fires, made while the object is switched on, not in play.
  constexpr size_t kEvents = 8;
  if (pending_.capacity() < kEvents) pending_.reserve(kEvents);
  if (firing_.capacity() < kEvents) firing_.reserve(kEvents);
  // A first switch-on does not reset, so parameters and states set beforehand survive. Later ones
  // start over unless keepStateOnDisable_ is set; with a different controller the next Ready
  // resets anyway.
  if (wasDeactivated_ && !keepStateOnDisable_ && boundTo_ && controller_.get() == boundTo_)
    ResetStates();
  wasDeactivated_ = false;
}

void Animator::OnDeactivate() {
  if (auto* s = world().GetSystem<AnimatorSystem>()) s->Remove(*this);
  wasDeactivated_ = true;
}

void Animator::WarnOnce(const std::string& what) const {
  if (warned_.insert(what).second) Log::Warning("Animator on '" + gameObject().name + "': " + what);
}

// --- parameters ------------------------------------------------------------------------

int Animator::ParamIndex(std::string_view name, AnimatorParameterType type) const {
  // -1 stands for no controller, an unknown name or the wrong type, each with a warning; the
  // setters then change nothing and the getters give false or 0.
  if (!controller_) {
    WarnOnce("no controller, so no parameter '" + std::string(name) + "'");
    return -1;
  }
  int i = controller_->FindParameter(name);
  if (i < 0) {
    WarnOnce("controller '" + controller_->name() + "' has no parameter '" + std::string(name) +
             "'");
    return -1;
  }
  AnimatorParameterType actual = controller_->parameters()[i].type;
  if (actual != type) {
    WarnOnce("parameter '" + std::string(name) + "' is a " + ParameterTypeName(actual) +
             ", not a " + ParameterTypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  if (!Ready()) {
    ParamIndex(name, AnimatorParameterType::Trigger);
    return;
  }
  int i = ParamIndex(name, AnimatorParameterType::Trigger);
  if (i < 0) return;
  // Stays set until a transition uses it up, ResetTrigger clears it or the states are reset;
  // setting it twice before then counts once.
  params_[i].b = true;
  if (Trace::Enabled())
    Trace::Emit("anim.trigger", {{"object", gameObject().name}, {"trigger", std::string(name)}});
}

void Animator::ResetTrigger(std::string_view name) {
  int i = ParamIndex(name, AnimatorParameterType::Trigger);
  if (i >= 0 && Ready()) params_[i].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParamIndex(name, AnimatorParameterType::Bool);
  if (i >= 0 && Ready()) params_[i].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  // A trigger may be asked for as a bool: true while it waits to be used. Before binding none can
  // be waiting.
  if (i >= 0 && controller_->parameters()[i].type == AnimatorParameterType::Trigger)
    return boundTo_ == controller_.get() && params_[i].b;
  i = ParamIndex(name, AnimatorParameterType::Bool);
  if (i < 0) return false;
  return boundTo_ == controller_.get() ? params_[i].b : controller_->parameters()[i].defaultBool;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = ParamIndex(name, AnimatorParameterType::Int);
  if (i >= 0 && Ready()) params_[i].i = value;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParamIndex(name, AnimatorParameterType::Int);
  if (i < 0) return 0;
  return boundTo_ == controller_.get() ? params_[i].i : controller_->parameters()[i].defaultInt;
}

void Animator::SetFloat(std::string_view name, float value) {
  int i = ParamIndex(name, AnimatorParameterType::Float);
  if (i >= 0 && Ready()) params_[i].f = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParamIndex(name, AnimatorParameterType::Float);
  if (i < 0) return 0;
  return boundTo_ == controller_.get() ? params_[i].f : controller_->parameters()[i].defaultFloat;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- states ----------------------------------------------------------------------------

int Animator::ResolveLayer(std::string_view state, int layer) const {
  const auto& layers = controller_->layers();
  if (layer >= 0)
    return layer < static_cast<int>(layers.size()) && layers[layer].FindState(state) >= 0 ? layer
                                                                                          : -1;
  for (size_t l = 0; l < layers.size(); ++l)
    if (layers[l].FindState(state) >= 0) return static_cast<int>(l);
  return -1;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!Ready()) {
    WarnOnce("no controller to play '" + std::string(state) + "' on");
    return false;
  }
  int l = ResolveLayer(state, layer);
  if (l < 0) {
    WarnOnce("no state '" + std::string(state) + "'" +
             (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
  }
  int si = controller_->layers()[l].FindState(state);
  // The start is a share of the state's length: 0.5 of a 2 s state begins at 1 s. Fade 0 makes it
  // a cut.
  Enter(l, si, double(normalizedTime) * controller_->layers()[l].states[si].length(), 0);
  return true;
}

bool Animator::CrossFade(std::string_view state, float duration, int layer,
                         float normalizedTimeOffset) {
  if (!Ready()) {
    WarnOnce("no controller to cross-fade to '" + std::string(state) + "' on");
    return false;
  }
  int l = ResolveLayer(state, layer);
  if (l < 0) {
    WarnOnce("no state '" + std::string(state) + "'" +
             (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
  }
  int si = controller_->layers()[l].FindState(state);
  Enter(l, si, double(normalizedTimeOffset) * controller_->layers()[l].states[si].length(),
        duration);
  return true;
}

void Animator::Enter(int layer, int state, double time, double fade) {
  LayerRun& r = layers_[layer];
  bool changed = r.current.state != state;
  if (fade > 0 && r.current.state >= 0) {
    // Only one outgoing state is kept: a fade begun during another drops the older source and
    // fades from the state that was coming in.
    r.previous = r.current;
    r.fadeElapsed = 0;
    r.fadeDuration = fade;
  } else {
    r.previous.state = -1;
  }
  // Both times begin at the entry point, and the state counts as fresh, so an event lying exactly
  // there still fires on the first moving step.
  r.current = Playing{state, time, time, true, true};
  dirty_ = true;
  if (changed && Trace::Enabled())
    Trace::Emit("anim.state", {{"object", gameObject().name},
                               {"layer", layer},
                               {"state", controller_->layers()[layer].states[state].name}});
}

int Animator::layerCount() const {
  return controller_ ? static_cast<int>(controller_->layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller_) return -1;
  const auto& layers = controller_->layers();
  for (size_t l = 0; l < layers.size(); ++l)
    if (layers[l].name == layerName) return static_cast<int>(l);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  if (layer == 0) return 1;
  return boundTo_ == controller_.get() ? layers_[layer].weight
                                       : Mathf::Clamp01(controller_->layers()[layer].weight);
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!Ready() || layer <= 0 || layer >= layerCount()) return;
  layers_[layer].weight = Mathf::Clamp01(weight);
  dirty_ = true;
}

bool Animator::HasState(int layer, std::string_view state) const {
  return controller_ && ResolveLayer(state, layer) >= 0;
}

// During a fade the outgoing state is reported as current and the incoming one as next, although
// r.current already holds the incoming one. The result points into layers_ or at scratch, so
// scratch must outlive its use.
const Animator::Playing* Animator::Shown(int layer, bool next, Playing& scratch) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  if (boundTo_ != controller_.get()) {
    // Not started yet: it would start in the default state.
    if (next) return nullptr;
    scratch = Playing{controller_->layers()[layer].defaultState, 0, 0, true, true};
    return &scratch;
  }
  const LayerRun& r = layers_[layer];
  bool fading = r.previous.state >= 0;
  if (next) return fading ? &r.current : nullptr;
  return fading ? &r.previous : &r.current;
}

AnimatorStateInfo Animator::Info(int layer, const Playing* p) const {
  if (!p) return {};
  const AnimatorState& s = controller_->layers()[layer].states[p->state];
  return {s.name, static_cast<float>(Normalized(s, p->time)), s.length(), s.speed, s.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  Playing scratch;
  return Info(layer, Shown(layer, false, scratch));
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  Playing scratch;
  return Info(layer, Shown(layer, true, scratch));
}

bool Animator::IsInTransition(int layer) const {
  Playing scratch;
  return Shown(layer, true, scratch) != nullptr;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentClipInfo(int layer) const {
  Playing scratch;
  const Playing* p = Shown(layer, false, scratch);
  if (!p) return {};
  const auto& clip = controller_->layers()[layer].states[p->state].clip;
  if (!clip) return {};
  float weight = 1;
  if (IsInTransition(layer)) {
    const LayerRun& r = layers_[layer];
    // The outgoing clip's share: 0.3 s into a 0.4 s fade leaves 0.25. layers_ can be indexed here,
    // as a fade implies a bound controller.
    weight = 1.0f - static_cast<float>(std::min(1.0, r.fadeElapsed / r.fadeDuration));
  }
  return {{clip, weight}};
}

const std::string& Animator::GetCurrentClipName(int layer) const {
  // Read every few frames by the hero's pose check: no list is built for it.
  static const std::string none;
  Playing scratch;
  const Playing* p = Shown(layer, false, scratch);
  if (!p) return none;
  const auto& clip = controller_->layers()[layer].states[p->state].clip;
  return clip ? clip->name() : none;
}

// --- the step --------------------------------------------------------------------------

void Animator::Step(const AnimatorState& s, Playing& p, double dt) {
  // Events count when from < time <= to, so one lying on the border between two steps fires in the
  // first and not again in the second. On the first moving step of a state its start time is
  // included as well.
  double from = p.time, to = p.time + dt * s.speed;
  p.lastTime = from;
  p.stepFromStart = p.fresh;
  if (to == from) return;  // frozen: the start of a fresh state is still to cross
  p.time = to;
  bool fromStart = p.fresh;
  p.fresh = false;
  // Played backwards, a state moves but fires nothing.
  if (to < from || !s.clip || s.clip->events().empty()) return;

  // Each event fires once for every pass whose copy of its time lies in the step.
  auto crossed = [&](double t) { return (t > from || (fromStart && t == from)) && t <= to; };
  const auto& events = s.clip->events();
  if (!Loops(s)) {
    for (const AnimationEvent& e : events)
      if (crossed(e.time)) pending_.push_back(&e);
    return;
  }
  double len = s.length();
  // Tries each pass the step touches. With length 1 and a step from 0.8 to 2.3, an event at 0.5 is
  // looked for at 0.5, 1.5 and 2.5 and fires once, for 1.5; one at 0.1 fires twice, at 1.1 and
  // 2.1.
  for (double k = std::floor(from / len); k * len <= to; k += 1)
    for (const AnimationEvent& e : events)
      if (crossed(k * len + e.time)) pending_.push_back(&e);
}

bool Animator::ExitReached(const AnimatorState& s, const AnimatorTransition& t,
                           const Playing& p) const {
  // With a looping state, exit 0.75 and a step from 1.5 to 1.8 in lengths, k is 1 and the exit at
  // 1.75 is met. Starting from 1.75 exactly, that exit belonged to the step before, so k goes to 2
  // and 2.75 is out of reach.
  double n0 = Normalized(s, p.lastTime), n1 = Normalized(s, p.time);
  // Without looping, or with an exit of 1 or more, the test stays true once the point is passed,
  // so a condition that comes true later can still use the exit. An exit of 2 on a loop waits for
  // two full passes.
  if (!Loops(s) || t.exitTime >= 1) return n1 >= t.exitTime;
  // A looping state offers an exit below one once per pass, as that pass crosses it.
  double k = std::ceil(n0 - t.exitTime);
  // On the first step after entry, an exit right at the start point still counts.
  if (!p.stepFromStart && k + t.exitTime <= n0) k += 1;
  return k + t.exitTime <= n1;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& params = controller_->parameters();
  // The first condition that does not hold ends the check, and a transition without conditions
  // passes at once.
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue& v = params_[c.parameter];
    bool ok = false;
    switch (params[c.parameter].type) {
      case AnimatorParameterType::Trigger:
        ok = v.b;
        break;
      case AnimatorParameterType::Bool:
        ok = v.b == c.boolValue;
        break;
      case AnimatorParameterType::Int:
      case AnimatorParameterType::Float: {
        float x =
            params[c.parameter].type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        switch (c.op) {
          case AnimatorCondition::Op::Equals:
            ok = x == c.value;
            break;
          case AnimatorCondition::Op::NotEquals:
            ok = x != c.value;
            break;
          case AnimatorCondition::Op::Greater:
            ok = x > c.value;
            break;
          case AnimatorCondition::Op::Less:
            ok = x < c.value;
            break;
          case AnimatorCondition::Op::Set:
            break;
        }
        break;
      }
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions(int layer) {
  LayerRun& r = layers_[layer];
  // Triggers wait for the end of a fade rather than being lost in it.
  if (r.previous.state >= 0) return false;
  const AnimatorLayer& l = controller_->layers()[layer];
  const AnimatorState& s = l.states[r.current.state];
  auto take = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && !ExitReached(s, t, r.current)) return false;
    if (!ConditionsHold(t)) return false;
    // Triggers are used up only after everything else has passed, so a refused transition leaves
    // them for the next one. Parameters are shared by the layers: one used by a lower layer is
    // gone when the upper ones look.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
        params_[c.parameter].b = false;
    Enter(layer, t.to, double(t.offset) * l.states[t.to].length(), t.duration);
    return true;
  };
  // Any-state transitions go before the state's own, and the first that passes wins, so a layer
  // takes at most one transition per step. Without the self check, a lasting condition would
  // restart the target state again and again.
  for (const AnimatorTransition& t : l.anyState)
    if ((t.to != r.current.state || t.canTransitionToSelf) && take(t)) return true;
  for (const AnimatorTransition& t : s.transitions)
    if (take(t)) return true;
  return false;
}

void Animator::Advance(float dt) {
  if (!Ready()) return;
  // Pose writes and event handlers may swap the controller; its clips must outlive the step.
  auto hold = controller_;
  double step = double(dt) * speed_;
  pending_.clear();
  const auto& layers = controller_->layers();
  for (size_t l = 0; l < layers.size(); ++l) {
    LayerRun& r = layers_[l];
    Step(layers[l].states[r.current.state], r.current, step);
    // The outgoing state keeps moving and firing events during the fade. At a step of 0 the fade
    // stands still too, while a negative one still carries it forward.
    if (r.previous.state >= 0 && step != 0) {
      Step(layers[l].states[r.previous.state], r.previous, step);
      r.fadeElapsed += std::fabs(step);
      if (r.fadeElapsed >= r.fadeDuration) r.previous.state = -1;
    }
    if (step != 0) dirty_ = true;
    // Comes after the stepping, so that exit times see this step's movement; a state entered here
    // shows at its start time and moves from the next step on.
    TryTransitions(static_cast<int>(l));
  }
  // At speed 0 nothing is written unless something changed, so a frozen pose stays put.
  if (dirty_) ApplyPose();
  // Cleared before the events fire, so a handler that calls Play or SetLayerWeight has its change
  // written by the next Advance.
  dirty_ = false;
  FireEvents();
}

void Animator::SampleInto(const AnimatorState& s, const Playing& p, std::vector<Vec4>& out) const {
  // Without a clip, out keeps what the caller put there, which is the rest pose or the layers
  // below.
  if (!s.clip) return;
  double len = s.length();
  double t = 0;
  if (Loops(s)) {
    // fmod keeps the sign of its first argument: time -0.5 with length 2 gives -0.5, moved up to
    // 1.5.
    t = std::fmod(p.time, len);
    if (t < 0) t += len;
  } else {
    t = std::clamp(p.time, 0.0, len);
  }
  // curveBindings maps the clip's curves to slots in the controller's shared list, so clips with
  // different curves fill the same arrays.
  const auto& curves = s.clip->curves();
  for (size_t i = 0; i < curves.size(); ++i)
    out[s.curveBindings[i]] = curves[i].Sample(static_cast<float>(t));
}

void Animator::ApplyPose() {
  const auto& bindings = controller_->bindings();
  const auto& layers = controller_->layers();
  // Layers are combined in memory from the bottom up, and the scene is written once at the end, so
  // no half-mixed value reaches a transform.
  pose_ = rest_;
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    const LayerRun& r = layers_[l];
    if (r.weight <= 0) continue;
    // What the base layer's state leaves unanimated goes back to rest; an upper layer
    // leaves it to the layers below.
    const std::vector<Vec4>& under = l == 0 ? rest_ : pose_;
    // Only this layer's slots are filled; the others may hold leftovers from earlier work and are
    // not read.
    for (int b : layer.bindings) scratchTarget_[b] = under[b];
    SampleInto(layer.states[r.current.state], r.current, scratchTarget_);
    if (r.previous.state >= 0) {
      for (int b : layer.bindings) scratchSource_[b] = under[b];
      SampleInto(layer.states[r.previous.state], r.previous, scratchSource_);
      float w = static_cast<float>(std::min(1.0, r.fadeElapsed / r.fadeDuration));
      for (int b : layer.bindings)
        scratchTarget_[b] =
            AnimationCurve::Blend(bindings[b].property, scratchSource_[b], scratchTarget_[b], w);
    }
    // Partial weight mixes the layer over what lies below: 0.25 with 0 below and 4 here gives 1.
    for (int b : layer.bindings)
      pose_[b] = r.weight >= 1 ? scratchTarget_[b]
                               : AnimationCurve::Blend(bindings[b].property, pose_[b],
                                                       scratchTarget_[b], r.weight);
  }
  for (size_t i = 0; i < bindings.size(); ++i)
    if (Transform* t = targets_[i].Get()) WriteProperty(*t, bindings[i].property, pose_[i]);
}

void Animator::FireEvents() {
  if (pending_.empty()) return;
  // The two lists trade storage, so that firing allocates nothing once both have grown.
  std::vector<const AnimationEvent*> events = std::move(firing_);
  events.clear();
  // The list given back keeps as much room as the one taken.
  if (events.capacity() < pending_.capacity()) events.reserve(pending_.capacity());
  // pending_ is left empty before any handler runs, so the list being walked is a separate one.
  events.swap(pending_);
  Handle<GameObject> self(gameObject());
  for (const AnimationEvent* e : events) {
    GameObject* target = self.Get();
    // A handler may destroy the object, and with it this animator, so the handle is asked before
    // each event.
    if (!target) break;
    if (Trace::Enabled())
      Trace::Emit("anim.event", {{"object", target->name}, {"method", e->method}});
    if (!Registry::Get().InvokeOnObject(*target, e->method, e->arg))
      WarnOnce("no component takes the animation event '" + e->method + "'");
  }
  // With the object gone, this animator's members must not be touched, so the list is not given
  // back.
  if (!self.Get()) return;
  events.clear();
  firing_ = std::move(events);
}

}  // namespace engine
