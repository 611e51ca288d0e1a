#include "sim/SimSession.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/ContentError.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "sim/PhysicsDebugView.h"
#include "sim/SimRunner.h"
#include "sim/TraceWriter.h"
#include "ui/UiEvents.h"

namespace engine {

// Feeds the finger from the script: at most one press or release per frame, so a quick
// tap still shows a pressed frame and a released one.
class SimSession::Finger {
 public:
  explicit Finger(const SimScript& script) : actions_(script.actions()) {}

  // Applies what is due by `now`; clicks and reachability changes are left for the caller.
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
  size_t next() const { return next_; }

 private:
  const std::vector<SimAction>& actions_;
  size_t next_ = 0;
  Vec2 position_;
  bool down_ = false;
};

SimSession::SimSession(SimOptions options) : o_(std::move(options)) {}

SimSession::~SimSession() {
  if (!started_) return;
  // As a process ends: the save closed first, so the tear-down's writes are not kept.
  Prefs::Close();
  Clock::Reset();
  trace_.reset();
  world_.reset();
  finger_.reset();
  LaunchOptions::Get() = launchBefore_;
  Network::SetReachable(reachableBefore_);
  Input::Reset();
}

int SimSession::Fail(int code, std::string reason) {
  code_ = code;
  error_ = std::move(reason);
  return code;
}

int SimSession::Start() {
  if (started_) return Fail(SimExit::kFailed, "the session has already started");
  std::string error;
  if (!o_.script.empty() && !SimScript::Load(o_.script, script_, error))
    return Fail(SimExit::kBadScript, error);
  started_ = true;
  launchBefore_ = LaunchOptions::Get();
  reachableBefore_ = Network::IsReachable();
  return SetUp(true);
}

int SimSession::Reset() {
  if (!started_) return Start();
  TearDown();
  return SetUp(false);
}

void SimSession::TearDown() {
  // Not traced, as nothing after a process's last frame is.
  trace_.reset();
  finger_.reset();
  // Every object goes, persistent ones too, with its entries; then the systems. The world
  // stays with the templates it has built.
  world_->Restart();
  Clock::Reset();
}

int SimSession::SetUp(bool first) {
  code_ = SimExit::kOk;
  error_.clear();
  frame_ = 0;
  std::string error;
  Log::SetStderrLevel(LogLevel::Warning);
  // Before anything of the new run is made: the statics as a fresh process has them.
  StaticReset::RunAll();
  if (!world_) world_ = std::make_unique<World>();
  trace_ = std::make_unique<TraceWriter>();
  if (!o_.trace.empty() && !trace_->Open(o_.trace, *world_, error))
    return Fail(SimExit::kBadArguments, error);

  LaunchOptions& launch = LaunchOptions::Get();
  launch = {};
  launch.headless = true;
  launch.skipBoot = o_.skipBoot;
  launch.mode = o_.mode;
  launch.saveDir = o_.saveDir;
  for (auto& [k, v] : o_.remotes) launch.remote[k] = v;
  for (auto& [k, v] : o_.services) launch.services[k] = v;

  if (!o_.clock.empty()) {
    if (!Clock::FixStartIso(o_.clock, error))
      return Fail(SimExit::kBadArguments, "--clock: " + error);
  } else {
    Clock::FixStart(Clock::Now(), Clock::UtcNow());
  }
  World* world = world_.get();
  Clock::SetElapsedSource([world] { return world->unscaledTimeAsDouble(); });
  Random::Seed(o_.seed);
  Network::SetReachable(!o_.offline);
  Input::Reset();
  Input::SetScreenSize(o_.screenWidth, o_.screenHeight);

  RenderSystem& render = RenderSystem::Of(*world_);
  if (!o_.shots.empty() && !render.CreateSoftwareTarget(o_.screenWidth, o_.screenHeight, error))
    return Fail(SimExit::kFailed, "cannot make the offscreen target: " + error);
  render.SetEnabled(false);

  frames_ = o_.frames ? *o_.frames
                      : static_cast<int64_t>(std::llround(o_.seconds.value_or(10.0) * o_.fps));
  shotDone_.assign(o_.shots.size(), false);
  finger_ = std::make_unique<Finger>(script_);
  try {
    if (first) {
      GameSetup::LoadContent(*world_, o_.contentDirs);
    } else {
      GameSetup::UseLoadedContent(*world_);
    }
    GameSetup::InstallSystems(*world_);
    if (o_.debugDraw) PhysicsDebugView::Install(*world_);
    if (o_.profile) {
      profile_ = std::make_unique<FrameProfile>();
      world_->SetProfile(profile_.get());
    }
    if (o_.saveDir.empty()) {
      // A fresh store the first time; later the same one emptied, which saves opening another.
      if (first)
        Prefs::Close();
      else
        Prefs::Restore({});
    } else if (first) {
      KeepSaveFolder();
      GameSetup::OpenSave(o_.saveDir);
      startSave_ = Prefs::Snapshot();
    } else {
      PutSaveFolderBack();
      Prefs::Restore(startSave_);
    }
    for (auto& [k, v] : o_.setInts) Prefs::SetInt(k, v);
    for (auto& [k, v] : o_.setStrings) Prefs::SetString(k, v);
    GameSetup::StartScenes(*world_, o_.skipBoot);
  } catch (const ContentError& e) {
    return Fail(SimExit::kBadContent, e.what());
  } catch (const std::exception& e) {
    return Fail(SimExit::kFailed, std::string("the run stopped: ") + e.what());
  }
  return SimExit::kOk;
}

namespace {
// The preferences database is open all along and put back through the store itself.
bool IsPrefsFile(const std::filesystem::path& relative) {
  return relative.filename().string().starts_with("prefs.db");
}
}  // namespace

void SimSession::KeepSaveFolder() {
  namespace fs = std::filesystem;
  startFiles_.clear();
  std::error_code ec;
  for (fs::recursive_directory_iterator it(o_.saveDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path relative = fs::relative(it->path(), o_.saveDir, ec);
    if (IsPrefsFile(relative)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    startFiles_.emplace_back(relative.string(),
                             std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

void SimSession::PutSaveFolderBack() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> made;
  for (fs::recursive_directory_iterator it(o_.saveDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec) && !IsPrefsFile(fs::relative(it->path(), o_.saveDir, ec)))
      made.push_back(it->path());
  }
  for (const fs::path& file : made) fs::remove(file, ec);
  for (const auto& [relative, bytes] : startFiles_) {
    const fs::path file = fs::path(o_.saveDir) / relative;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << bytes;
  }
}

bool SimSession::AddToScript(const SimScript& more, double shift) {
  const double next = static_cast<double>(frame_ + 1) / o_.fps;
  if (!more.actions().empty() && more.actions().front().t + shift < next - 1e-9) {
    error_ = "actions added at " + std::to_string(more.actions().front().t + shift) +
             " s come after the frame at " + std::to_string(next) + " s";
    return false;
  }
  // What the running script had still to play is dropped: the driver answers what the run
  // shows now (a room won before its script ended must not press into the next one). The
  // finger walks the same list by index, so cutting after it and appending keep its place.
  if (finger_) script_.Truncate(finger_->next());
  if (!script_.Append(more, shift)) {
    error_ = "actions added must not go before the script's last one";
    return false;
  }
  return true;
}

bool SimSession::Step() {
  if (code_ != SimExit::kOk || !world_ || frame_ >= frames_) return false;
  const double dt = 1.0 / o_.fps;
  const double now = static_cast<double>(++frame_) * dt;
  std::string error;
  for (const SimAction* a : finger_->Advance(now)) {
    if (a->kind == SimAction::Kind::Online) {
      Network::SetReachable(a->online);
    } else if (!UiEvents::Click(*world_, a->path, error)) {
      // The UI's reason already names the click and its path.
      Fail(SimExit::kBadClick, o_.script + ":" + std::to_string(a->line) + ": " + error);
      return false;
    }
  }
  RenderSystem& render = RenderSystem::Of(*world_);
  bool shotDue = false;
  for (size_t i = 0; i < o_.shots.size(); ++i)
    shotDue = shotDue || (!shotDone_[i] && o_.shots[i].seconds <= now + 1e-9);
  render.SetEnabled(shotDue);
  try {
    world_->Frame(dt);
  } catch (const ContentError& e) {
    Fail(SimExit::kBadContent, e.what());
    return false;
  } catch (const std::exception& e) {
    // Still a clean exit: the scratch save folder goes and the reason is printed.
    Fail(SimExit::kFailed, std::string("the run stopped: ") + e.what());
    return false;
  }
  for (size_t i = 0; i < o_.shots.size(); ++i) {
    if (shotDone_[i] || o_.shots[i].seconds > now + 1e-9) continue;
    shotDone_[i] = true;
    if (!render.SaveFrame(o_.shots[i].file, error)) {
      Fail(SimExit::kFailed, "--shot " + o_.shots[i].file + ": " + error);
      return false;
    }
  }
  return true;
}

int SimSession::RunToEnd() {
  while (Step()) {
  }
  if (code_ == SimExit::kOk) {
    // Whatever is still pending is traced before the run's last line.
    Prefs::Commit();
    Trace::Emit("end", {{"reason", "time"}});
  }
  trace_->Flush();
  if (profile_) std::fputs(profile_->Table().c_str(), stderr);
  return code_;
}

}  // namespace engine
