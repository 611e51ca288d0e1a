// Small builders for UI tests: a canvas, elements with rectangles, and a probe component
// whose bindable methods record what the UI called.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Input.h"
#include "scene/Registry.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace uitest {

// Keeps one string per call, the method name and then its argument, so a test can compare both
// order and values in a single vector.
class Probe : public engine::Component {
 public:
  std::vector<std::string> calls;
  // Binds names to methods with no argument, an int, a float and a string, one of each.
  static void Describe(engine::TypeBuilder<Probe>& t) {
    t.Method("Ping", &Probe::Ping)
        .Method("Count", &Probe::Count)
        .Method("Amount", &Probe::Amount)
        .Method("Say", &Probe::Say);
  }
  void Ping() { calls.push_back("Ping"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  // std::to_string prints six decimals, so 0.5 is recorded as "Amount 0.500000".
  void Amount(float f) { calls.push_back("Amount " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
};

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Input is static and outlives each test's world, so a finger left down by an earlier test
    // must be cleared here.
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
  }

  engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    auto& o = world.CreateObject(name);
    auto* c = o.AddComponent<engine::Canvas>();
    // Equal to the screen size set in SetUp, so one canvas unit is one pixel and tests can work
    // out finger positions directly.
    c->referenceResolution = {540, 960};
    c->sortOrder = sortOrder;
    return *c;
  }

  // An element of `size` units whose centre sits `pos` units from its parent's centre.
  engine::RectTransform& Element(engine::GameObject& parent, const std::string& name,
                                 engine::Vec2 pos, engine::Vec2 size) {
    // A new child comes after its existing siblings, and so in front of them.
    auto& o = world.CreateObject(name, &parent.transform());
    auto* rt = o.AddComponent<engine::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return *rt;
  }

  engine::Image& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size) {
    auto& rt = Element(parent, name, pos, size);
    return *rt.gameObject().AddComponent<engine::Image>();
  }

  engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                             engine::Vec2 size) {
    auto& img = Panel(parent, name, pos, size);
    // The button sits on the same object as its image, so both share one rectangle.
    return *img.gameObject().AddComponent<engine::Button>();
  }

  // One frame with the finger at `p` (held or not).
  void Finger(engine::Vec2 p, bool down) {
    // Fed before the frame runs, so that this frame already sees the new finger state.
    engine::Input::Feed(p, down);
    world.Frame(1.0 / 60);
  }
  void Tap(engine::Vec2 p) {
    // Two frames, because a press and its release cannot share one finger state.
    Finger(p, true);
    Finger(p, false);
  }

  engine::UiSystem& ui() { return engine::UiSystem::Of(world); }

  engine::World world;
};

}  // namespace uitest
