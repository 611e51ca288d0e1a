// Plays an animator controller on its object: parameters drive the layers' state machines,
// the states' clips pose the object and its children, and clip events call methods on the
// object's components. Advanced by the AnimatorSystem in the world's animate phase.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "anim/AnimatorController.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<AnimatorUpdateMode, const char*> values[] = {
      {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

struct AnimatorStateInfo {
  std::string name;          // empty when the layer plays nothing
  float normalizedTime = 0;  // passes done: 2.25 is a quarter into the third pass
  float length = 0;          // seconds of one pass of its clip (state speed not applied)
  float speed = 1;           // the state's own speed
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorClipInfo {
  std::shared_ptr<const AnimationClip> clip;
  float weight = 0;
};

class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts over on the new controller in its default states.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Multiplies every state's speed; 0 freezes the pose and the events.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  // Whether switching the animator or its object off and on again keeps states and
  // parameters; by default they start over.
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // --- parameters: unknown names and wrong types are logged (once per name) and ignored.
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  // Also reads whether a trigger is set.
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // --- states. `layer` -1 means the first layer with a state of that name.
  // Jumps to the state at `normalizedTime` (cancelling a cross-fade); the pose is applied
  // in the next animate phase even at speed 0. False (logged) for an unknown state.
  bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  // Blends from what plays now into the state over `duration` seconds of animator time.
  bool CrossFade(std::string_view state, float duration, int layer = -1,
                 float normalizedTimeOffset = 0);
  // Back to the default states with default parameters; child paths are looked up again
  // and the pose is applied in the next animate phase. Rest values stay those first seen.
  void Rebind();

  int layerCount() const;
  // -1 when there is none.
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  // Layer 0 always has weight 1.
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, std::string_view state) const;

  // During a cross-fade the current state is the one being left and the next is the target.
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentClipInfo(int layer) const;
  // Name of the current state's clip; empty when it has none.
  const std::string& GetCurrentClipName(int layer) const;

  // One step of `dt` seconds of this animator's clock (before `speed`): states and fades
  // advance, transitions are taken, the pose is written and crossed events are called.
  void Advance(float dt);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;            // seconds into the state, growing across loop passes
    double lastTime = 0;        // before the latest step
    bool fresh = true;          // entered and not stepped yet: its start time is still to cross
    bool stepFromStart = true;  // the latest step's window includes lastTime
  };
  struct LayerRun {
    Playing current;
    Playing previous;  // the state being faded out; state -1 when not fading
    double fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  struct ParamValue {
    bool b = false;
    int i = 0;
    float f = 0;
  };

  bool Ready();
  void Bind();
  void ResetStates();
  int ParamIndex(std::string_view name, AnimatorParameterType type) const;
  int ResolveLayer(std::string_view state, int layer) const;
  void Enter(int layer, int state, double time, double fade);
  void Step(const AnimatorState& s, Playing& p, double dt);
  bool ExitReached(const AnimatorState& s, const AnimatorTransition& t, const Playing& p) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransitions(int layer);
  void ApplyPose();
  void SampleInto(const AnimatorState& s, const Playing& p, std::vector<Vec4>& out) const;
  void FireEvents();
  // The playing record behind the current (or next) state info; null when there is none.
  const Playing* Shown(int layer, bool next, Playing& scratch) const;
  AnimatorStateInfo Info(int layer, const Playing* p) const;
  void WarnOnce(const std::string& what) const;
  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }

  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;

  const AnimatorController* boundTo_ = nullptr;
  std::vector<LayerRun> layers_;
  std::vector<ParamValue> params_;
  std::vector<Handle<Transform>> targets_;  // per controller binding; empty when not found
  std::vector<Vec4> rest_;
  std::vector<Vec4> pose_, scratchTarget_, scratchSource_;
  std::vector<const AnimationEvent*> pending_;
  std::vector<const AnimationEvent*> firing_;  // storage for the list being fired
  bool dirty_ = true;
  bool wasDeactivated_ = false;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
