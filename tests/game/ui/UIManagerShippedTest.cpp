// The screen manager on the shipped play scene, started in process as the game starts it.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "prefs/Prefs.h"
#include "scene/World.h"
#include "sim/GameSetup.h"
#include "support/TempDir.h"
#include "ui/NotifyView.h"
#include "ui/TransitionScreen.h"
#include "ui/UIManager.h"

using Vantor::UI::UIManager;

namespace {

TEST(ShippedScreens, EveryPopupLandsBetweenTheNoticeAndTheTransition) {
  testsupport::TempDir save;
  engine::World world;
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::GameSetup::LoadContent(world, {});
  engine::GameSetup::InstallSystems(world);
  engine::GameSetup::OpenSave(save.path() / "save");
  for (const char* key : {"TUT_ROOM_1", "TUT_ROOM_2", "TUT_ROOM_3"}) engine::Prefs::SetInt(key, 1);
  engine::GameSetup::StartScenes(world, true);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);

  UIManager* screens = UIManager::Instance();
  ASSERT_NE(screens, nullptr);
  const engine::Transform& root = screens->transform();
  // The scene's order under the manager: the screens, the mark and the header, then the notice
  // and the transition.
  ASSERT_EQ(root.GetChild(11), &screens->notifyView->transform());
  ASSERT_EQ(root.GetChild(12), &screens->transitionScreen->transform());

  struct Case {
    const char* name;
    void (UIManager::*show)();
  } cases[] = {{"SettingPopup", &UIManager::ShowSettingPopup},
               {"RatePopup", &UIManager::ShowRatePopup},
               {"XmasPopup", &UIManager::ShowXmasPopup},
               {"StealthPopup", &UIManager::ShowStealthPopup}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (screens->*c.show)();
    engine::Transform* popup = root.Find(c.name);
    ASSERT_NE(popup, nullptr);
    ++made;
    // Each new popup at 12, in front of the notice and of the screens, under the older popups.
    EXPECT_EQ(popup->GetSiblingIndex(), 12);
    EXPECT_EQ(root.GetChild(11), &screens->notifyView->transform());
    EXPECT_EQ(screens->transitionScreen->transform().GetSiblingIndex(), 12 + made);
    popup->gameObject().SetActive(false);
  }

  engine::Prefs::Close();
}

}  // namespace
