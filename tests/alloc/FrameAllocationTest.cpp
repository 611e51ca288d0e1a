// Steady play allocates nothing: every campaign room played in process with its committed
// script, and the shipped screens, with every frame's operator new calls counted (trace off).
// A frame is steady once a second of play has passed since the last scene load or click, and
// when nothing in it loads a scene, starts a routine or a tween, or makes objects (a pool
// growing): those may allocate. Any other allocation fails the run, naming the first one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "controller/enemy/EnemyController.h"
#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "sim/SimScript.h"
#include "support/TempDir.h"
#include "ui/UiEvents.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(VANTOR_SOURCE_DIR) / "tests";
const fs::path kRooms = kTests / "game" / "scenario" / "rooms";
const std::string kCampaignContent = (kTests / "game" / "content-campaign").string();

constexpr double kFps = 60;
constexpr double kSettle = 1.0;  // real seconds after a scene load or a click

// Parts of the (mangled) names of the calls that may allocate, and why.
struct Excuse {
  const char* part;
  const char* what;
};
const Excuse kExcuses[] = {
    {"_ZN6engine16RoutineScheduler5Start", "a routine started"},
    {"_ZN6engine6Tweens", "a tween started"},
    {"_ZN6engine8TweenRef", "a tween started"},
    {"_ZN6engine12TweenService3Add", "a tween started"},
    {"_ZN6engine5World11Instantiate", "objects made"},
    {"_ZN6engine5World9NewObject", "objects made"},
    {"_ZN6engine5World12CreateObject", "objects made"},
    {"_ZN6engine10ObjectPool", "a pool grew"},
    {"_ZN6engine12PhysicsWorld7PairFor", "the contact pair pool grew"},
    {"_ZN6engine5World16LoadPendingScene", "a scene load"},
    {"_ZN6engine5World12LoadSceneNow", "a scene load"},
    {"_ZN6engine9Resources4LoadINS_9AudioClipE", "a sound's first play in the process reads its file"},
};

// Callers outside the engine's per-frame passes that still allocate in steady play, each with
// what it does; a frame whose every allocation comes from one of them counts as "known". They
// are listed so the test catches every new site now; remove an entry once its site is fixed.
const Excuse kKnown[] = {
    {"json_ref", "trace fields built at the call site while the trace is off"},
    {"_ZN6engine5Trace6Number", "trace fields built at the call site while the trace is off"},
    {"_ZN6engine18AttributionService9SendEvent", "an analytics event's fields"},
    {"_ZN9CorvelSDK10SDKManager", "an analytics event's fields"},
    {"_ZN10RopeBridge8DrawRope", "the rope's points reserved every frame"},
    {"_ZN6engine5Tween7Advance", "a delayed tween starting (its starter builds the setter)"},
    {"_ZN6engine17ServiceDispatcher", "the service stand-ins' queued calls"},
    {"_ZN6engine14ParticleSystem8Simulate", "a particle system's per-step storage"},
    {"PlayerAnimationConrtoller8PlayAnim", "the hero's played clip names kept in a list"},
    {"_ZN6engine9UiBinding9InvokeAll", "a button's or touch area's bindings copied per press"},
    {"_ZN6Vantor18TutorialController14CreateTutorial",
     "the tutorial's demonstration copied afresh for every loop"},
    {"_ZN10RopeBridge13BuildSegments",
     "a new hero's rope set up at its first shot (the demonstration's hero is new every loop)"},
    {"_ZN10RopeBridge10CopyPoints", "a new hero's rope line taking its points at its first shot"},
};

// What excuses (or, for `known`, explains) the allocations of the frame just counted: the
// name of the first call that does, or null.
const char* ExcuseOfFrame() {
  for (int i = 0; i < alloccount::KeptCount(); ++i)
    for (const Excuse& e : kExcuses)
      if (alloccount::StackContains(alloccount::KeptSite(i), e.part)) return e.what;
  return nullptr;
}

bool AllKnown() {
  for (int i = 0; i < alloccount::KeptCount(); ++i) {
    bool known = false;
    for (const Excuse& e : kKnown)
      known = known || alloccount::StackContains(alloccount::KeptSite(i), e.part);
    if (!known) return false;
  }
  return true;
}

// The first kept allocation that no known caller explains.
int FirstUnknown() {
  for (int i = 0; i < alloccount::KeptCount(); ++i) {
    bool known = false;
    for (const Excuse& e : kKnown)
      known = known || alloccount::StackContains(alloccount::KeptSite(i), e.part);
    if (!known) return i;
  }
  return 0;
}

// The finger as the sim runner drives it: at most one press or release per frame.
class Finger {
 public:
  explicit Finger(const engine::SimScript& script) : actions_(script.actions()) {}

  // Applies what is due by `now`; returns the click paths due.
  std::vector<std::string> Advance(double now) {
    std::vector<std::string> clicks;
    bool changed = false;
    while (next_ < actions_.size() && actions_[next_].t <= now + 1e-9) {
      const engine::SimAction& a = actions_[next_];
      using Kind = engine::SimAction::Kind;
      bool transition =
          (a.kind == Kind::Press && !down_) || (a.kind == Kind::Release && down_);
      if (transition && changed) break;
      if (a.hasPosition) position_ = a.position;
      if (a.kind == Kind::Press) down_ = true;
      if (a.kind == Kind::Release) down_ = false;
      if (a.kind == Kind::Click) clicks.push_back(a.path);
      changed = changed || transition;
      ++next_;
    }
    engine::Input::Feed(position_, down_);
    return clicks;
  }

 private:
  const std::vector<engine::SimAction>& actions_;
  size_t next_ = 0;
  engine::Vec2 position_;
  bool down_ = false;
};

struct Play {
  const char* name;
  const char* content;  // extra content folder, or null for the shipped content alone
  std::vector<std::pair<std::string, int>> ints;
  std::string script;  // JSON lines
  double seconds;
  int enemies;  // enemies the script kills, -1 when it kills none
};

std::string ReadRoomScript(const std::string& file, double shift = 0) {
  std::ifstream in(kRooms / file);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (shift == 0) {
      out << line << "\n";
      continue;
    }
    auto step = nlohmann::json::parse(line);
    step["t"] = step["t"].get<double>() + shift;
    out << step.dump() << "\n";
  }
  return out.str();
}

std::string Click(double t, const std::string& path) {
  return nlohmann::json{{"t", t}, {"click", path}}.dump() + "\n";
}

struct Outcome {
  int steadyFrames = 0;
  int excusedFrames = 0;
  int knownFrames = 0;  // allocations only from the known callers
  int enemiesDead = 0;
  std::string failure;  // the first steady frame that allocated
  int enemies = 0;
  std::map<std::string, int> callers;  // with VANTOR_ALLOC_CALLERS set: every caller seen
};

Outcome PlayAndCount(const Play& play) {
  Outcome out;
  std::string error;
  engine::SimScript script;
  if (!engine::SimScript::Parse(play.script, play.name, script, error)) {
    out.failure = error;
    return out;
  }
  testsupport::TempDir save;
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::World world;
  engine::LaunchOptions& launch = engine::LaunchOptions::Get();
  launch = {};
  launch.headless = true;
  launch.skipBoot = true;
  launch.saveDir = save.path();
  engine::Clock::FixStart(engine::Clock::Now(), engine::Clock::UtcNow());
  engine::Clock::SetElapsedSource([&world] { return world.unscaledTimeAsDouble(); });
  engine::Random::Seed(1);
  engine::Network::SetReachable(true);
  engine::Input::Reset();
  engine::Input::SetScreenSize(540, 960);
  engine::RenderSystem::Of(world).SetEnabled(false);

  std::vector<std::string> content;
  if (play.content) content.push_back(play.content);
  engine::GameSetup::LoadContent(world, content);
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::OpenSave(save.path());
  for (auto& [k, v] : play.ints) engine::Prefs::SetInt(k, v);
  engine::GameSetup::StartScenes(world, true);

  if (std::getenv("VANTOR_ALLOC_TRACE"))
    engine::Trace::SetWriter([&world](std::string_view ev, const nlohmann::json& f) {
      std::cout << world.frameCount() << " " << ev << " " << f.dump() << "\n";
    });
  Finger finger(script);
  const double dt = 1.0 / kFps;
  const auto frames = static_cast<int64_t>(play.seconds * kFps + 0.5);
  double settledAt = kSettle;
  std::string scene = world.ActiveSceneName();
  float sinceLoad = world.timeSinceLevelLoad();
  for (int64_t k = 1; k <= frames; ++k) {
    const double now = static_cast<double>(k) * dt;
    bool clicked = true;
    for (const std::string& path : finger.Advance(now)) {
      clicked = engine::UiEvents::Click(world, path, error);
      if (!clicked) {
        out.failure = "click '" + path + "': " + error;
        break;
      }
      settledAt = now + kSettle;
    }
    if (!clicked) break;

    alloccount::Arm();
    world.Frame(dt);
    const int count = alloccount::Disarm();

    if (world.ActiveSceneName() != scene || world.timeSinceLevelLoad() < sinceLoad) {
      scene = world.ActiveSceneName();
      settledAt = now + kSettle;
    }
    sinceLoad = world.timeSinceLevelLoad();
    // The most enemies seen down at once (a won room may set its enemies up again later).
    int dead = 0;
    // A tutorial lesson's demonstration foes are not the room's.
    for (auto* enemy : world.FindObjectsOfType<Vantor::Controller::EnemyController>(true))
      dead += enemy->isAlive || enemy->isTutorial ? 0 : 1;
    out.enemiesDead = std::max(out.enemiesDead, dead);
    if (now < settledAt) continue;
    if (count == 0) {
      ++out.steadyFrames;
      continue;
    }
    const bool listCallers = std::getenv("VANTOR_ALLOC_CALLERS") != nullptr;
    if (!listCallers && !out.failure.empty()) continue;  // naming the first one is enough
    if (ExcuseOfFrame()) {
      ++out.excusedFrames;
      continue;
    }
    if (AllKnown()) {
      ++out.knownFrames;
      continue;
    }
    if (listCallers)
      for (int i = 0; i < alloccount::KeptCount(); ++i)
        if (++out.callers[alloccount::OwnCaller(alloccount::KeptSite(i))] == 1 &&
            std::getenv("VANTOR_ALLOC_STACKS"))
          std::cout << alloccount::Describe(alloccount::KeptSite(i)) << "\n";
    if (out.failure.empty()) {
      std::ostringstream msg;
      const alloccount::Site& first = alloccount::KeptSite(FirstUnknown());
      msg << "frame " << k << " (t=" << now << " s) made " << count
          << " allocations; the first new one (" << first.bytes << " bytes):\n"
          << alloccount::Describe(first);
      out.failure = msg.str();
    }
  }
  for (auto* enemy : world.FindObjectsOfType<Vantor::Controller::EnemyController>(true))
    out.enemies += enemy->isTutorial ? 0 : 1;
  engine::Prefs::Close();
  engine::Clock::Reset();
  return out;
}

std::vector<Play> Plays() {
  auto room = [](const char* name, std::vector<std::pair<std::string, int>> ints,
                 const char* script, double seconds, int enemies) {
    return Play{name, kCampaignContent.c_str(), std::move(ints), ReadRoomScript(script), seconds,
                enemies};
  };
  const std::string home = "Canvas/HomeScreen/";
  return {
      room("TutorialRoom1", {}, "TutorialRoom1.jsonl", 5, 1),
      room("TutorialRoom2", {{"QN_PLAY_LEVEL", 3}}, "TutorialRoom2.jsonl", 5, 1),
      room("TutorialRoom3", {{"QN_PLAY_LEVEL", 4}}, "TutorialRoom3.jsonl", 5, 1),
      room("Level1", {{"TUT_ROOM_1", 1}}, "Level1.jsonl", 6, 2),
      room("Level2", {{"QN_PLAY_LEVEL", 2}}, "Level2.jsonl", 6, 2),
      room("Level3", {{"QN_PLAY_LEVEL", 3}, {"TUT_ROOM_2", 1}}, "Level3.jsonl", 7, 3),
      room("Level4", {{"QN_PLAY_LEVEL", 4}, {"TUT_ROOM_3", 1}}, "Level4.jsonl", 7.5, 3),
      room("Level5", {{"QN_PLAY_LEVEL", 5}}, "Level5.jsonl", 9, 3),
      room("Level6", {{"QN_PLAY_LEVEL", 6}}, "Level6.jsonl", 5, 3),
      room("Level7", {{"QN_PLAY_LEVEL", 7}}, "Level7.jsonl", 6.5, 4),
      room("Level8", {{"QN_PLAY_LEVEL", 8}}, "Level8.jsonl", 9.5, 4),
      room("Level9", {{"QN_PLAY_LEVEL", 9}}, "Level9.jsonl", 8.5, 4),
      room("Level10", {{"QN_PLAY_LEVEL", 10}, {"QN_LEVEL", 10}}, "Level10.jsonl", 8, 0),
      room("Level20", {{"QN_PLAY_LEVEL", 20}, {"QN_LEVEL", 20}}, "Level20.jsonl", 12, 0),
      // The shipped play scene: the home screen idle, its popups and screens, then a room
      // played through to the result screen.
      Play{"HomeScreen", nullptr, {}, "", 4, -1},
      Play{"SettingPopup", nullptr, {}, Click(1.0, home + "btnSetting"), 4, -1},
      Play{"ShopScreen",
           nullptr,
           {{"QB_MONEY", 300}, {"QN_LEVEL", 12}, {"TUT_ROOM_1", 1}, {"TUT_ROOM_2", 1},
            {"TUT_ROOM_3", 1}},
           Click(1.0, home + "btnShop"),
           4,
           -1},
      Play{"GameAndWinScreens", nullptr, {}, Click(0.5, home + "btnPlay") +
           ReadRoomScript("TutorialRoom1.jsonl", 1.0), 10, 1},
      // A tap starts the tutorial room (its lesson), then the foe is left to win.
      Play{"LoseScreen", nullptr, {},
           Click(0.5, home + "btnPlay") +
               "{\"t\": 1.0, \"press\": [270, 480]}\n{\"t\": 1.05, \"release\": true}\n",
           12, -1},
  };
}

void PrintTo(const Play& play, std::ostream* os) { *os << play.name; }

class SteadyFrames : public testing::TestWithParam<Play> {};

TEST_P(SteadyFrames, AllocateNothing) {
  const Play& play = GetParam();
  Outcome out = PlayAndCount(play);
  EXPECT_EQ(out.failure, "");
  // Most of the run is steady play, so the check above saw it.
  EXPECT_GT(out.steadyFrames, static_cast<int>((play.seconds - 2 * kSettle) * kFps / 2))
      << out.excusedFrames << " frames excused, " << out.knownFrames << " known";
  std::cout << play.name << ": " << out.steadyFrames << " steady frames allocated nothing, "
            << out.knownFrames << " allocated only in known callers, " << out.excusedFrames
            << " were excused\n";
  if (play.enemies >= 0) {
    EXPECT_EQ(out.enemiesDead, play.enemies) << "the script wins the room (" << out.enemies
                                             << " enemies found)";
  }
  for (auto& [caller, n] : out.callers) std::cout << n << "\t" << caller << "\n";
}

INSTANTIATE_TEST_SUITE_P(RoomsAndScreens, SteadyFrames, testing::ValuesIn(Plays()),
                         [](const testing::TestParamInfo<Play>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
