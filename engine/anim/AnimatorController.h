// A state machine from content ("...Controller" JSON): parameters, and layers of states
// playing clips, with transitions between them on conditions and exit times.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "scene/Resources.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;
};

struct AnimatorCondition {
  enum class Op { Set, Equals, NotEquals, Greater, Less };
  int parameter = -1;
  Op op = Op::Set;
  bool boolValue = true;  // for bools: the value that passes
  float value = 0;        // threshold for ints and floats
};

struct AnimatorTransition {
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;                // normalised time of the source state
  float duration = 0;                // cross-fade seconds
  float offset = 0;                  // normalised start time in the target state
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null for an empty state
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
  // Index into the controller's bindings for each curve of the clip.
  std::vector<int> curveBindings;

  // Seconds of one pass: the clip's length, or 1 for an empty state.
  float length() const { return clip ? clip->length() : 1.0f; }
};

// One (child path, property) pair some clip of the controller animates.
struct AnimatorBinding {
  std::string path;
  AnimProperty property = AnimProperty::Position;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  std::vector<int> bindings;  // every binding a state of this layer animates, ascending

  int FindState(std::string_view stateName) const;
};

class AnimatorController {
 public:
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<const AnimatorController> LoadResource(const ResourceFile& file);
  // Reads a controller, loading its clips by resource path. Throws ContentError.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j,
                                                            const std::string& file,
                                                            std::string name);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  const std::vector<AnimatorBinding>& bindings() const { return bindings_; }
  // -1 when there is none.
  int FindParameter(std::string_view parameterName) const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimatorBinding> bindings_;
};

}  // namespace engine
