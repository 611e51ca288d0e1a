/*
 * Drives the boot LoadingScreen frame by frame in a small World and checks how the bar grows, when
 * the play scene takes over and how the launch mode is applied. The bar widens by 0.73 per step,
 * at most one step per frame, and the thousandth step sets isLoadingComplete and activates
 * GamePlay. The launch mode, game mode and completion flag are static, so the fixture resets them
 * on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LaunchOptions.h"
#include "foundation/LoadingScreen.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/TempDir.h"
#include "ui/RectTransform.h"
#include "ui/UIManager.h"

using Vantor::LoadingScreen;
using Vantor::UI::GAME_MODE;
using Vantor::UI::UIManager;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// A boot scene made in code: the bar and its loading screen; the play scene is a marker.
class BootBar : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Scenes/GamePlay.json", R"({"objects": [{"name": "PlayMarker"}]})");
    engine::Resources::SetRoots({dir.path()});
    engine::Resources::ClearCache();
    world.SetBuildScenes({"Boot", "GamePlay"});
    LoadingScreen::isLoadingComplete = false;
    engine::LaunchOptions::Get().mode.clear();
    UIManager::GameMode = GAME_MODE::NORMAL;
  }
  void TearDown() override {
    engine::LaunchOptions::Get().mode.clear();
    UIManager::GameMode = GAME_MODE::NORMAL;
    LoadingScreen::isLoadingComplete = false;
    engine::Resources::SetRoots({kShippedContent});
    engine::Resources::ClearCache();
  }

  // The bar is assigned after AddComponent returns, so whatever LoadingScreen does on creation
  // runs without one. The launch mode is applied at that moment, so a test that needs a mode must
  // set it before calling this.
  engine::RectTransform& MakeBoot() {
    auto* bar = world.CreateObject("Bar").AddComponent<engine::RectTransform>();
    world.CreateObject("LoadingScreen").AddComponent<LoadingScreen>()->loading = bar;
    return *bar;
  }

  testsupport::TempDir dir;
  engine::World world;
};

TEST_F(BootBar, ThousandRealTimeStepsThenThePlayScene) {
  engine::RectTransform& bar = MakeBoot();
  // With the scale at 0, a bar driven by scaled time would stand still.
  world.SetTimeScale(0);  // the bar runs on real time
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 0);
  EXPECT_FLOAT_EQ(bar.sizeDelta.y, 54);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 0.73f) << "one step per frame at 60 fps";
  // The first frame takes no step, so frame 1000 has made 999 steps and the width is 729.27. The
  // frame after this loop takes the thousandth step and switches scenes.
  for (int frame = 3; frame <= 1000; ++frame) world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 999 * 0.73f);
  EXPECT_FALSE(LoadingScreen::isLoadingComplete);
  EXPECT_EQ(world.Find("PlayMarker"), nullptr);

  world.Frame(1.0 / 60);
  EXPECT_TRUE(LoadingScreen::isLoadingComplete);
  EXPECT_EQ(world.ActiveSceneName(), "GamePlay");
  EXPECT_NE(world.Find("PlayMarker"), nullptr);
}

TEST_F(BootBar, FastFramesStillWaitAHundredthOfASecondPerStep) {
  engine::RectTransform& bar = MakeBoot();
  // The first frame only starts the wait; the other 30 give 10 steps. Two frames make 8 ms, short
  // of the 10 ms wait, and the third reaches 12 ms. The spare 2 ms is not carried over, or 120 ms
  // would give 12 steps.
  for (int frame = 1; frame <= 31; ++frame) world.Frame(0.004);
  EXPECT_NEAR(bar.sizeDelta.x, 10 * 0.73f, 1e-4) << "three 4 ms frames per step";
}

TEST_F(BootBar, CreationSetsTheLaunchModeOnce) {
  struct Case {
    const char* mode;
    GAME_MODE expected;
  } cases[] = {{"", GAME_MODE::NORMAL},
               {"normal", GAME_MODE::NORMAL},
               {"pvp", GAME_MODE::PVP},
               {"special", GAME_MODE::SPECIAL},
               {"stealth", GAME_MODE::STEALTH}};
  for (const Case& c : cases) {
    // Starts from a mode other than the expected one, so a LoadingScreen that left the mode
    // untouched would fail in each row.
    UIManager::GameMode = c.expected == GAME_MODE::STEALTH ? GAME_MODE::NORMAL : GAME_MODE::STEALTH;
    engine::LaunchOptions::Get().mode = c.mode;
    engine::World boot;
    boot.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
    EXPECT_EQ(UIManager::GameMode, c.expected) << "'" << c.mode << "'";
  }
  engine::LaunchOptions::Get().mode = "pvp";
  UIManager::GameMode = GAME_MODE::NORMAL;
  world.Frame(1.0 / 60);
  EXPECT_EQ(UIManager::GameMode, GAME_MODE::NORMAL) << "later frames leave the mode alone";
}

}  // namespace
