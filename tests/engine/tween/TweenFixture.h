// A world stepped at 60 frames a second, and a component with a value the presentation
// layer would tween through a getter and a setter.
#pragma once

#include <gtest/gtest.h>

#include "scene/World.h"
#include "tween/TweenService.h"
#include "tween/Tweens.h"

namespace tweentest {

class Gauge : public engine::Component {
 public:
  float fill = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  engine::TweenService& service() { return engine::TweenService::Of(world); }

  engine::World world;
};

}  // namespace tweentest
