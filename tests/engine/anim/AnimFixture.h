// Shared set-up for the animator tests: a temp content folder holding a few clips and a
// controller, a hero object built from a template, and a component that records events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "scene/Registry.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/TempDir.h"

namespace animtest {

// Receives animation events and writes down what it got.
class EventSink : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EventSink>& t);
  void Ping() { log.push_back("Ping"); }
  void Count(int n) { log.push_back("Count:" + std::to_string(n)); }
  void Amount(float f) { log.push_back("Amount:" + std::to_string(f).substr(0, 4)); }
  void Say(const std::string& s) { log.push_back("Say:" + s); }
  std::vector<std::string> log;
};

class AnimatorFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.125;  // exact in binary, so crossings land on the key

  void SetUp() override;
  void TearDown() override;

  // A hero from "Things/Hero": Animator + EventSink, children "Arm" and "Lamp".
  engine::GameObject& SpawnHero();
  void Frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  static std::string State(const engine::Animator& a, int layer = 0) {
    return a.GetCurrentStateInfo(layer).name;
  }

  testsupport::TempDir dir;
  engine::World world;
};

}  // namespace animtest
