#include "sim/WindowRunner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define VANTOR_HAS_FDS 1
#endif

#include "audio/AudioSystem.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/Haptics.h"
#include "platform/Platform.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/ContentError.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "sim/PhysicsDebugView.h"
#include "window/FramePacer.h"
#include "window/Window.h"

namespace engine {

namespace {

int Fail(int code, const std::string& reason, bool dialog) {
  std::fprintf(stderr, "vantor: %s\n", reason.c_str());
  // A player who started the game from a launcher sees no terminal.
  if (dialog) {
    // SDL turns SIGTERM and SIGINT into a quit event, which nobody reads while the box is up:
    // give the signals back their plain meaning so they still end the game.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantor", reason.c_str(), nullptr);
  }
  return code;
}

// Runs `open` with stderr sent nowhere, for the display and sound libraries that print their
// probing (of every sound card, of display servers) straight to it; what our own log said meanwhile is printed afterwards.
template <typename F>
void WithoutLibraryChatter(F&& open) {
  std::vector<std::pair<LogLevel, std::string>> said;
  Log::SetObserver([&said](LogLevel level, std::string_view msg) {
    said.emplace_back(level, std::string(msg));
  });
#ifdef VANTOR_HAS_FDS
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int sink = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
  if (sink >= 0) close(sink);
#endif
  open();
#ifdef VANTOR_HAS_FDS
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
#endif
  Log::SetObserver({});
  for (const auto& [level, msg] : said)
    if (level >= Log::StderrLevel())
      std::fprintf(stderr, "[%s] %s\n", std::string(LogLevelName(level)).c_str(), msg.c_str());
}

// The platform's per-user folder, so progress survives restarts.
std::filesystem::path SaveFolder() {
  std::filesystem::path dir;
  if (char* pref = SDL_GetPrefPath("Vantor", "Vantor")) {
    dir = pref;
    SDL_free(pref);
  } else {
    dir = std::filesystem::path(".") / "save";
  }
  return dir;
}

}  // namespace

int WindowRunner::Main(const std::vector<std::string>& args) {
  WindowOptions wo;
  std::vector<std::string> content;
  bool debugDraw = false;
  std::string error;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--windowed" || a == "--content") && i + 1 >= args.size())
      return Fail(2, a + " needs a value", false);
    if (a == "--windowed") {
      if (!Window::ParseSize(args[++i], wo.width, wo.height, error)) return Fail(2, error, false);
    } else if (a == "--content") {
      content.push_back(args[++i]);
    } else if (a == "--debug-draw") {
      debugDraw = true;
    } else if (a == "--verbose") {
      Log::SetStderrLevel(LogLevel::Info);
    } else {
      return Fail(2, "unknown option '" + a + "' (see vantor --help)", false);
    }
  }

  World world;
  Window window;
  bool opened = false;
  // The display libraries print their own probing too (e.g. a Wayland socket that is absent).
  WithoutLibraryChatter([&] { opened = window.Open(wo, error); });
  if (!opened) return Fail(1, "cannot open the game window: " + error, false);
  window.Attach(&world);
  WithoutLibraryChatter([&world] { AudioSystem::Of(world).OpenDevice(); });
  Haptics::OpenDevice();
  Platform::SetExternalActionsAllowed(true);

  LaunchOptions& launch = LaunchOptions::Get();
  launch.headless = false;
  launch.saveDir = SaveFolder();
  Random::Seed(static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));

  int code = 0;
  try {
    GameSetup::LoadContent(world, content);
    GameSetup::InstallSystems(world);
    if (debugDraw) PhysicsDebugView::Install(world);
    GameSetup::OpenSave(launch.saveDir);
    GameSetup::StartScenes(world, false);
    FramePacer pacer(world.timeSettings().targetFrameRate);
    bool away = false;
    for (;;) {
      WindowEvents ev = window.PumpEvents();
      if (ev.quit) break;
      if (window.away() != away) {
        away = window.away();
        AudioSystem::Of(world).SetPaused(away);
        // A game in the background may be killed without notice.
        if (away) Prefs::Commit();
      }
      if (away) {
        // Paused: no frames, and the pacer must not hand the gap to the game afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pacer.Tick();
        continue;
      }
      pacer.SetTargetFrameRate(world.timeSettings().targetFrameRate);
      world.Frame(pacer.Tick());
      window.Present();
    }
  } catch (const ContentError& e) {
    code = Fail(4, e.what(), true);
  }
  window.Attach(nullptr);
  Prefs::Close();
  return code;
}

}  // namespace engine
