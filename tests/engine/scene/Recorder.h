// A component that writes every entry it receives to a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "scene/Registry.h"
#include "scene/World.h"

namespace scenetest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Label given to the next Recorder made, so its creation entry is already labelled.
inline std::string& NextLabel() {
  static std::string next = "r";
  return next;
}

class Recorder : public engine::Component {
 public:
  Recorder() : label(NextLabel()) { NextLabel() = "r"; }
  std::string label;
  engine::Handle<engine::GameObject> other;  // a reference for copy tests
  std::vector<engine::Handle<engine::Transform>> points;
  int value = 0;

  static void Describe(engine::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Field("points", &Recorder::points)
        .Field("value", &Recorder::value)
        .Method("Bump", &Recorder::Bump);
  }
  void Bump(int by) { value += by; }

  // Optional extra work inside an entry.
  std::function<void(Recorder&)> onTick;

 protected:
  void Say(const char* what) { Log().push_back(label + "." + what); }
  void OnCreate() override { Say("create"); }
  void OnActivate() override { Say("enable"); }
  void OnBegin() override { Say("start"); }
  void OnTick() override {
    Say("tick");
    if (onTick) onTick(*this);
  }
  void OnLateTick() override { Say("late"); }
  void OnDeactivate() override { Say("disable"); }
  void OnDestroyed() override { Say("destroy"); }
};

}  // namespace scenetest
