// One frame of game logic and physics of the duel on the shipped play scene, both bots
// fighting (attacking in turn, aiming, flying, striking); drawing off; also given as a share
// of a 60 fps frame. The fighters' hit points are raised so that nobody falls while it runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "controller/hero/PlayerController.h"
#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "modes/pvp/BotPvp.h"
#include "modes/pvp/FindPvpScreen.h"
#include "modes/pvp/PvpMachine.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "ui/GAME_MODE.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kEndless = 1000000;

void BM_DuelFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Prefs::SetInt("TUT_ROOM_1", 1);
  // The boot scene's set-up starts the game in the mode asked for, as `--mode pvp` does.
  engine::LaunchOptions::Get().mode = "pvp";
  engine::World world;
  engine::GameSetup::LoadContent(world, {});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::StartScenes(world, true);
  for (int i = 0; i < 10; ++i) world.Frame(kFrameSeconds);
  Vantor::UI::FindPvpScreen* find = Vantor::UI::FindPvpScreen::Instance.Get();
  Vantor::PvpMachine* machine = Vantor::PvpMachine::Instance();
  if (!find || !machine || machine->CountBot() != 2) {
    state.SkipWithError("the duel room should open on the search with two bots");
    return;
  }
  find->ClickFind();
  for (auto* fighter : world.FindObjectsOfType<Vantor::Controller::PlayerController>())
    fighter->hp = kEndless;
  // The search (at most 4.2 s), the 4 s opening, then a few rounds of attacks.
  for (int i = 0; i < 60 * 12; ++i) world.Frame(kFrameSeconds);
  const auto bots = world.FindObjectsOfType<Vantor::Controller::BotPvp>();
  double seconds = 0;
  int64_t flying = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Frame(kFrameSeconds);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto* bot : bots) flying += bot->CheckMove() ? 1 : 0;
  }
  if (machine->CountBot() != 2 || Vantor::Controller::PlayerController::isGameOver)
    state.SkipWithError("a fighter fell: the frames measured were not all of a live duel");
  state.counters["bots"] = machine->CountBot();
  // Share of bot-frames spent flying along a rope: the bots really fight.
  state.counters["bot_flying"] =
      state.iterations() ? static_cast<double>(flying) / (2.0 * state.iterations()) : 0;
  state.counters["share_of_frame"] =
      state.iterations() ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
  engine::LaunchOptions::Get().mode.clear();
  Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::NORMAL;
  engine::Prefs::DeleteAll();
}
BENCHMARK(BM_DuelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
