// One frame of logic and physics in the busiest Christmas room (room 20: three foes, two
// candies) and in tutorial room 1 with its demonstration looping, on the shipped play scene
// after PLAY, drawing off; and the draw of tutorial room 1 with the mini screen (the
// demonstration's camera into its picture, then the screen) at 540×960. Each also as a share
// of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "ui/GAME_MODE.h"
#include "ui/UIManager.h"
#include "ui/UiEvents.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

enum class Room { Xmas20, Tutorial1 };

// The shipped play scene on `room`, PLAY clicked and a second played; false on a failed click.
bool StartRoom(engine::World& world, Room room, const std::filesystem::path& save) {
  engine::GameSetup::LoadContent(world, {});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::OpenSave(save);
  if (room == Room::Xmas20) {
    Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::SPECIAL;
    engine::Prefs::SetInt("Level_Xmas_Play", 20);
  }
  engine::GameSetup::StartScenes(world, true);
  for (int i = 0; i < 10; ++i) world.Frame(kFrameSeconds);
  std::string error;
  if (!engine::UiEvents::Click(world, "Canvas/HomeScreen/btnPlay", error)) return false;
  for (int i = 0; i < 60; ++i) world.Frame(kFrameSeconds);
  return true;
}

void BM_ModeRoomFrame(benchmark::State& state) {
  const auto save = std::filesystem::temp_directory_path() / "vantor-bench-modes";
  std::filesystem::remove_all(save);
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  {
    engine::World world;
    engine::RenderSystem::Of(world).SetEnabled(false);
    if (!StartRoom(world, static_cast<Room>(state.range(0)), save)) {
      state.SkipWithError("PLAY could not be clicked");
    } else {
      double seconds = 0;
      for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(kFrameSeconds);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
      state.counters["share_of_frame"] =
          state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds
                             : 0;
    }
  }
  Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::NORMAL;
  engine::Prefs::Close();
  std::filesystem::remove_all(save);
}
// 0: Christmas room 20; 1: tutorial room 1 with its demonstration.
// One second of play from a second after PLAY: the foes awake, the hero still standing.
BENCHMARK(BM_ModeRoomFrame)
    ->ArgName("room")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

void BM_TutorialMiniScreenDraw(benchmark::State& state) {
  const auto save = std::filesystem::temp_directory_path() / "vantor-bench-mini";
  std::filesystem::remove_all(save);
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  {
    engine::World world;
    auto& rs = engine::RenderSystem::Of(world);
    std::string error;
    if (!rs.CreateSoftwareTarget(540, 960, error)) {
      state.SkipWithError(error.c_str());
    } else {
      rs.SetEnabled(false);
      if (!StartRoom(world, Room::Tutorial1, save)) {
        state.SkipWithError("PLAY could not be clicked");
      } else {
        for (auto _ : state) rs.DrawFrame();
        state.counters["triangles"] = rs.trianglesLastFrame();
        state.counters["share_of_frame"] = benchmark::Counter(
            1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
      }
    }
  }
  engine::Prefs::Close();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_TutorialMiniScreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
