/*
 * Drives the shipped settings popup by its switches and checks what is stored, played and
 * vibrated. A test first stores the starting statuses through Data, then calls Open, which builds
 * the sound player and the popup, because the switches take their state from storage as the popup
 * starts. Clicks go by scene path, so they depend on the canvas being named "Canvas". The trace
 * writer collects sound names and vibration lengths, and the tests compare those lists with the
 * stored statuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Trace.h"
#include "foundation/Data.h"
#include "game/ui/ShippedUi.h"
#include "prefs/Prefs.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "ui/Canvas.h"
#include "ui/SettingPopup.h"
#include "ui/Toggle.h"
#include "ui/UiEvents.h"
#include "ui/UiSystem.h"

using CoreSound::SoundManager;
using Vantor::Data;
using Vantor::Popup::SettingPopup;

namespace {

constexpr double kDt = 1.0 / 60;

// The shipped popup under a canvas named as in the play scene, with the shipped sound player
// (which carries the vibration controller).
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    testsupport::UseShippedUi(world);
    SoundManager::Reset();
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "sound") sounds.push_back(f.at("name"));
      if (ev == "vibrate") vibrations.push_back(f.at("ms"));
    });
  }
  void TearDown() override {
    // The writer captures this fixture, so it is replaced before the fixture is destroyed; a later
    // trace event would otherwise use a dangling pointer.
    engine::Trace::SetWriter({});
    engine::Prefs::DeleteAll();
  }
  SettingPopup& Open() {
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto* popup =
        world.Instantiate(*engine::Resources::LoadTemplate("UI/SettingPopup"), &canvas.transform())
            .GetComponent<SettingPopup>();
    world.Frame(kDt);
    return *popup;
  }
  void Click(const char* toggle) {
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling test still runs its next line.
    ASSERT_TRUE(
        engine::UiEvents::Click(world, std::string("Canvas/SettingPopup/Panel/") + toggle, error))
        << error;
    world.Frame(kDt);
  }

  engine::World world;
  std::vector<std::string> sounds;
  std::vector<int> vibrations;
};

TEST_F(Settings, SwitchesStartFromTheStoredStatuses) {
  Data::SetSoundStatus(0);
  Data::SetVibrateStatus(1);
  SettingPopup& popup = Open();
  EXPECT_FALSE(popup.toggleSound->isOn);
  EXPECT_TRUE(popup.toggleVibrate->isOn);
  EXPECT_TRUE(sounds.empty()) << "setting the switches up reports no change";
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(Settings, SoundOffSilencesALoopAndOnDoesNotRestartIt) {
  Data::SetSoundStatus(1);
  SettingPopup& popup = Open();
  SoundManager::Instance()->Play("Electric", true);
  ASSERT_TRUE(SoundManager::Instance()->CheckPlayingSound("Electric"));
  Click("toggleSound");
  EXPECT_FALSE(popup.toggleSound->isOn);
  EXPECT_EQ(Data::GetSoundStatus(), 0);
  EXPECT_FALSE(SoundManager::Instance()->CheckPlayingSound("Electric"));
  // Drops what was recorded up to the switch-off, so the comparison below sees only what switching
  // on plays: one "UI" and no restarted loop.
  sounds.clear();
  Click("toggleSound");
  EXPECT_EQ(Data::GetSoundStatus(), 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"UI"});
  EXPECT_FALSE(SoundManager::Instance()->CheckPlayingSound("Electric"));
}

TEST_F(Settings, VibrationOnVibratesOnceAndOffStaysStill) {
  Data::SetVibrateStatus(0);
  Open();
  Click("toggleVibrate");
  EXPECT_EQ(Data::GetVibrateStatus(), 1);
  EXPECT_EQ(vibrations.size(), 1u);
  Click("toggleVibrate");
  EXPECT_EQ(Data::GetVibrateStatus(), 0);
  // The count stays at 1 from the first click, which shows that switching off added no vibration.
  EXPECT_EQ(vibrations.size(), 1u);
}

}  // namespace
