#include "foundation/LoadingScreen.h"

#include <string>

#include "core/LaunchOptions.h"
#include "core/Log.h"
#include "core/StaticReset.h"
#include "ui/UIManager.h"

namespace Vantor {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Keep(LoadingScreen::isLoadingComplete);

namespace {

using UI::GAME_MODE;

void ApplyLaunchMode() {
  const std::string& mode = engine::LaunchOptions::Get().mode;
  if (mode.empty() || mode == "normal")
    UI::UIManager::GameMode = GAME_MODE::NORMAL;
  else if (mode == "pvp")
    UI::UIManager::GameMode = GAME_MODE::PVP;
  else if (mode == "special")
    UI::UIManager::GameMode = GAME_MODE::SPECIAL;
  else if (mode == "stealth")
    UI::UIManager::GameMode = GAME_MODE::STEALTH;
  else
    engine::Log::Error("LoadingScreen: unknown launch mode '" + mode +
                       "' (normal, pvp, special or stealth); playing the campaign");
}

}  // namespace

void LoadingScreen::Describe(engine::TypeBuilder<LoadingScreen>& t) {
  t.Field("loading", &LoadingScreen::loading);
}

// The boot scene is built once per run, also when the bar is skipped, so this is start-up.
void LoadingScreen::OnCreate() { ApplyLaunchMode(); }

void LoadingScreen::OnBegin() { StartRoutine(Loading()); }

void LoadingScreen::SetBarWidth(float width) {
  if (engine::RectTransform* bar = loading.Get()) bar->sizeDelta = {width, kHeight};
}

engine::Routine LoadingScreen::Loading() {
  int i = 0;
  SetBarWidth(0);
  while (true) {
    co_await engine::WaitRealSeconds(kStepSeconds);
    ++i;
    if (i >= kSteps) {
      isLoadingComplete = true;
      world().LoadScene(1);
      co_return;
    }
    SetBarWidth(static_cast<float>(i) * kWidthPerStep);
  }
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::LoadingScreen)
