// A clip from content ("Anim/..." JSON): curves on the animator's object and its children,
// and events that call a named method on the animator's object at clip times.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "anim/AnimationCurve.h"
#include "scene/Registry.h"
#include "scene/Resources.h"

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string method;
  MethodArg arg;
};

class AnimationClip {
 public:
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<const AnimationClip> LoadResource(const ResourceFile& file);
  // Reads a clip; `fallbackName` names it when the file gives no "name". Throws ContentError.
  static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& j,
                                                       const std::string& file,
                                                       std::string fallbackName);

  const std::string& name() const { return name_; }
  // Seconds; 0 for a single-frame pose.
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationCurve>& curves() const { return curves_; }
  // In time order.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
