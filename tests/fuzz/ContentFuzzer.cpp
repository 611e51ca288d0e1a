#include "ContentFuzzer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/Clock.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "ui/UiEvents.h"

namespace contentfuzz {

namespace fs = std::filesystem;

namespace {

// One folder per process: the extra content root holding the room, and the save.
struct Folders {
  fs::path root, content, save;
  Folders() {
    std::random_device rd;
    root = fs::temp_directory_path() /
           ("vantor-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    content = root / "content";
    save = root / "save";
    fs::create_directories(content / "Levels");
    fs::create_directories(save);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Folders& folders() {
  static Folders f;
  return f;
}

// Every run starts from an empty save, so runs do not depend on each other.
void FreshSave(const fs::path& save) {
  std::error_code ec;
  for (auto& e : fs::directory_iterator(save, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

Outcome PlayRoom(std::string_view text) {
  Folders& f = folders();
  {
    std::ofstream out(f.content / (std::string(kRoomPath) + ".json"), std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  FreshSave(f.save);
  // The rest of the content stays parsed and built from the runs before.
  engine::Resources::Forget(kRoomPath);

  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::World world;
  engine::LaunchOptions& launch = engine::LaunchOptions::Get();
  launch = {};
  launch.headless = true;
  launch.skipBoot = true;
  launch.saveDir = f.save;
  std::string error;
  engine::Clock::FixStartIso("2026-12-24T09:00:00", error);
  engine::Clock::SetElapsedSource([&world] { return world.unscaledTimeAsDouble(); });
  engine::Random::Seed(1);
  engine::Network::SetReachable(true);
  engine::Input::Reset();
  engine::Input::SetScreenSize(540, 960);
  engine::RenderSystem::Of(world).SetEnabled(false);

  Outcome outcome;
  try {
    engine::GameSetup::LoadContent(world, {f.content.string()});
    engine::GameSetup::InstallSystems(world);
    engine::GameSetup::OpenSave(f.save);
    // Room 5 is a plain campaign room: no tutorial, no boss.
    engine::Prefs::SetInt("QN_PLAY_LEVEL", 5);
    engine::GameSetup::StartScenes(world, true);
    const double dt = 1.0 / 60;
    for (int k = 1; k <= 90; ++k) {
      // A room that breaks the home screen leaves nothing to click: not a fault here.
      if (k == 10) engine::UiEvents::Click(world, "Canvas/HomeScreen/btnPlay", error);
      if (k >= 40 && k < 55) engine::Input::Feed({270.0f - 4.0f * (k - 40), 600.0f}, true);
      if (k == 55) engine::Input::Feed({210, 600}, false);
      world.Frame(dt);
    }
  } catch (const engine::ContentError& e) {
    outcome.rejected = true;
    outcome.message = e.what();
  }
  engine::Prefs::Close();
  engine::Clock::Reset();
  return outcome;
}

std::string UnplacedRejection(const std::string& message) {
  const std::string file = std::string(kRoomPath) + ".json";
  auto at = message.find(file);
  if (at == std::string::npos) return "the message does not name " + file;
  const std::string rest = message.substr(at + file.size());
  if (rest.rfind(": /", 0) == 0) return {};
  if (rest.find(" at line ") != std::string::npos) return {};
  // A whole-file fault (the root is not an object, the file is empty) is placed at the root.
  if (rest.rfind(": ", 0) == 0 && message.find("/") != std::string::npos) return {};
  return "the message names no place in " + file;
}

}  // namespace contentfuzz
