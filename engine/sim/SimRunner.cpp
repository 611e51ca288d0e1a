#include "sim/SimRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/ContentError.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "sim/PhysicsDebugView.h"
#include "sim/ScratchSave.h"
#include "sim/SimScript.h"
#include "sim/TraceWriter.h"
#include "ui/UiEvents.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

int Fail(int code, const std::string& reason) {
  std::fprintf(stderr, "vantor sim: %s\n", reason.c_str());
  return code;
}

// Feeds the finger from the script: at most one press or release per frame, so a quick
// tap still shows a pressed frame and a released one.
class ScriptedFinger {
 public:
  explicit ScriptedFinger(const SimScript& script) : actions_(script.actions()) {}

  // Applies what is due by `now`; clicks are returned for the caller to make.
  std::vector<const SimAction*> Advance(double now) {
    std::vector<const SimAction*> other;
    bool changed = false;
    while (next_ < actions_.size() && actions_[next_].t <= now + 1e-9) {
      const SimAction& a = actions_[next_];
      bool transition = (a.kind == SimAction::Kind::Press && !down_) ||
                        (a.kind == SimAction::Kind::Release && down_);
      if (transition && changed) break;
      if (a.hasPosition) position_ = a.position;
      if (a.kind == SimAction::Kind::Press) down_ = true;
      if (a.kind == SimAction::Kind::Release) down_ = false;
      if (a.kind == SimAction::Kind::Click || a.kind == SimAction::Kind::Online)
        other.push_back(&a);
      changed = changed || transition;
      ++next_;
    }
    Input::Feed(position_, down_);
    return other;
  }

 private:
  const std::vector<SimAction>& actions_;
  size_t next_ = 0;
  Vec2 position_;
  bool down_ = false;
};

}  // namespace

int SimRunner::Main(const std::vector<std::string>& args) {
  SimOptions options;
  std::string error;
  if (!SimOptions::Parse(args, options, error)) return Fail(SimExit::kBadArguments, error);
  if (options.help) {
    std::fputs(SimOptions::Usage(), stdout);
    return SimExit::kOk;
  }
  return Run(options);
}

int SimRunner::Run(const SimOptions& o) {
  std::string error;
  SimScript script;
  if (!o.script.empty() && !SimScript::Load(o.script, script, error))
    return Fail(SimExit::kBadScript, error);

  std::optional<ScratchSave> scratch;
  fs::path saveDir = o.saveDir;
  if (saveDir.empty()) {
    scratch.emplace();
    saveDir = scratch->path();
  }

  Log::SetStderrLevel(LogLevel::Warning);
  World world;
  TraceWriter trace;
  if (!o.trace.empty() && !trace.Open(o.trace, world, error))
    return Fail(SimExit::kBadArguments, error);

  LaunchOptions& launch = LaunchOptions::Get();
  launch = {};
  launch.headless = true;
  launch.skipBoot = o.skipBoot;
  launch.mode = o.mode;
  launch.saveDir = saveDir;
  for (auto& [k, v] : o.remotes) launch.remote[k] = v;
  for (auto& [k, v] : o.services) launch.services[k] = v;

  if (!o.clock.empty()) {
    if (!Clock::FixStartIso(o.clock, error)) return Fail(SimExit::kBadArguments, "--clock: " + error);
  } else {
    Clock::FixStart(Clock::Now(), Clock::UtcNow());
  }
  Clock::SetElapsedSource([&world] { return world.unscaledTimeAsDouble(); });
  Random::Seed(o.seed);
  Network::SetReachable(!o.offline);
  Input::Reset();
  Input::SetScreenSize(o.screenWidth, o.screenHeight);

  RenderSystem& render = RenderSystem::Of(world);
  if (!o.shots.empty() && !render.CreateSoftwareTarget(o.screenWidth, o.screenHeight, error))
    return Fail(SimExit::kFailed, "cannot make the offscreen target: " + error);
  render.SetEnabled(false);

  const double dt = 1.0 / o.fps;
  const int64_t frames =
      o.frames ? *o.frames : static_cast<int64_t>(std::llround(o.seconds.value_or(10.0) * o.fps));
  std::vector<bool> shotDone(o.shots.size(), false);
  ScriptedFinger finger(script);
  int code = SimExit::kOk;
  try {
    GameSetup::LoadContent(world, o.contentDirs);
    GameSetup::InstallSystems(world);
    if (o.debugDraw) PhysicsDebugView::Install(world);
    GameSetup::OpenSave(saveDir);
    for (auto& [k, v] : o.setInts) Prefs::SetInt(k, v);
    for (auto& [k, v] : o.setStrings) Prefs::SetString(k, v);
    GameSetup::StartScenes(world, o.skipBoot);

    for (int64_t k = 1; k <= frames && code == SimExit::kOk; ++k) {
      const double now = static_cast<double>(k) * dt;
      for (const SimAction* a : finger.Advance(now)) {
        if (a->kind == SimAction::Kind::Online) {
          Network::SetReachable(a->online);
        } else if (!UiEvents::Click(world, a->path, error)) {
          // The UI's reason already names the click and its path.
          code = Fail(SimExit::kBadClick, o.script + ":" + std::to_string(a->line) + ": " + error);
        }
      }
      if (code != SimExit::kOk) break;
      bool shotDue = false;
      for (size_t i = 0; i < o.shots.size(); ++i)
        shotDue = shotDue || (!shotDone[i] && o.shots[i].seconds <= now + 1e-9);
      render.SetEnabled(shotDue);
      world.Frame(dt);
      for (size_t i = 0; i < o.shots.size(); ++i) {
        if (shotDone[i] || o.shots[i].seconds > now + 1e-9) continue;
        shotDone[i] = true;
        if (!render.SaveFrame(o.shots[i].file, error))
          code = Fail(SimExit::kFailed, "--shot " + o.shots[i].file + ": " + error);
      }
    }
  } catch (const ContentError& e) {
    code = Fail(SimExit::kBadContent, e.what());
  } catch (const std::exception& e) {
    // Still a clean exit: the scratch save folder goes and the reason is printed.
    code = Fail(SimExit::kFailed, std::string("the run stopped: ") + e.what());
  }
  if (code == SimExit::kOk) Trace::Emit("end", {{"reason", "time"}});
  Prefs::Close();
  Clock::Reset();
  return code;
}

}  // namespace engine
