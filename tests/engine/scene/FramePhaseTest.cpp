// The order of one frame's phases, seen from a component and a system at once, and the
// profile that times them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Recorder.h"
#include "scene/FrameProfile.h"
#include "scene/Registry.h"
#include "scene/World.h"

namespace {

using engine::World;
using scenetest::Log;
using Lines = std::vector<std::string>;

// A component that also says its physics ticks and runs a routine, so the fixed steps and the
// routine pass show up among the entries.
class PhaseProbe : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PhaseProbe>&) {}
  int busyMicros = 0;

 protected:
  void OnBegin() override { StartRoutine(EveryFrame()); }
  void OnPhysicsTick() override { Log().push_back("probe.physics"); }
  void OnTick() override {
    Log().push_back("probe.tick");
    if (busyMicros) std::this_thread::sleep_for(std::chrono::microseconds(busyMicros));
  }
  void OnLateTick() override { Log().push_back("probe.late"); }

 private:
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      Log().push_back("probe.routine");
    }
  }
};

class PhaseSystem : public engine::WorldSystem {
 public:
  void OnInput() override { Log().push_back("system.input"); }
  void OnPhysicsStep(float) override { Log().push_back("system.physics"); }
  void OnTweens() override { Log().push_back("system.tweens"); }
  void OnAnimate() override { Log().push_back("system.animate"); }
  void OnRender() override { Log().push_back("system.render"); }
  void OnFrameEnd() override { Log().push_back("system.end"); }
};

}  // namespace

ENGINE_COMPONENT(PhaseProbe)

namespace {

class FramePhase : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    world.AddSystem(std::make_unique<PhaseSystem>());
    probe = world.CreateObject("probe").AddComponent<PhaseProbe>();
  }
  Lines Take() {
    Lines l = Log();
    Log().clear();
    return l;
  }
  World world;
  PhaseProbe* probe = nullptr;
};

TEST_F(FramePhase, AFrameRunsInputStepsTicksRoutinesTweensAnimationLateTicksRenderThenEnd) {
  world.Frame(0.0);  // starts the probe and its routine
  Take();
  // One fixed step (0.02 s) in a frame of 0.025 s.
  world.Frame(0.025);
  EXPECT_EQ(Take(), (Lines{"system.input", "probe.physics", "system.physics", "probe.tick",
                           "probe.routine", "system.tweens", "system.animate", "probe.late",
                           "system.render", "system.end"}));
  // No step is due: the frame goes straight from input to the ticks.
  world.Frame(0.01);
  EXPECT_EQ(Take(), (Lines{"system.input", "probe.tick", "probe.routine", "system.tweens",
                           "system.animate", "probe.late", "system.render", "system.end"}));
}

TEST_F(FramePhase, AProfileTimesEachComponentTypeAndSystemPhaseWithoutChangingTheOrder) {
  engine::FrameProfile profile;
  world.SetProfile(&profile);
  probe->busyMicros = 2000;
  world.Frame(0.0);
  world.Frame(0.025);
  world.Frame(0.025);
  Take();
  world.SetProfile(nullptr);
  world.Frame(0.025);
  EXPECT_EQ(profile.frames(), 3);

  const auto rows = profile.Rows();
  ASSERT_FALSE(rows.empty());
  // The sleeping tick is the heaviest row by far.
  EXPECT_EQ(rows[0].what, "PhaseProbe");
  EXPECT_EQ(rows[0].entry, "tick");
  EXPECT_EQ(rows[0].calls, 3);
  EXPECT_GE(rows[0].seconds, 0.006);
  bool physics = false, render = false;
  for (const auto& r : rows) {
    if (r.what == "PhaseProbe" && r.entry == "physics") physics = r.calls >= 2;
    if (r.what.find("PhaseSystem") != std::string::npos && r.entry == "render")
      render = r.calls == 3;
  }
  EXPECT_TRUE(physics);
  EXPECT_TRUE(render) << "systems are named by their type";

  const std::string table = profile.Table();
  EXPECT_NE(table.find("PhaseProbe.tick"), std::string::npos) << table;
  EXPECT_NE(table.find("frames"), std::string::npos) << table;
}

}  // namespace
