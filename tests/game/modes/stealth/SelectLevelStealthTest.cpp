// The stealth level select's rows on a fixed clock: hearts, the countdown, the refill, Play and
// the video, and the screen's Back.
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/DateTime.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "modes/stealth/ItemLevelStealthView.h"
#include "modes/stealth/SelectLevelStealthScreen.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Text.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::Prefs::GetInt;
using engine::Prefs::GetString;
using engine::Prefs::SetInt;
using engine::Prefs::SetString;
using Vantor::UI::GAME_MODE;
using Vantor::UI::ItemLevelStealthView;
using Vantor::UI::SelectLevelStealthScreen;
using Vantor::UI::UIManager;

// Clock ticks in a second, each of 100 ns. The type is 64 bits wide because 1800 s is already
// 18,000,000,000 ticks, too many for 32.
constexpr int64_t kSecond = 10'000'000;

// Builds rows in code over emptied preferences. The preferences and the game mode are shared by
// the whole process, so both are reset before and after each test, or one test's hearts would show
// up in the next.
class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::Resources::ClearCache();
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    UIManager::GameMode = GAME_MODE::NORMAL;
  }
  void TearDown() override {
    engine::Prefs::DeleteAll();
    UIManager::GameMode = GAME_MODE::NORMAL;
  }

  // A row with its looks and labels, made in code.
  ItemLevelStealthView& Row() {
    GameObject& o = world.CreateObject("Row");
    auto* row = o.AddComponent<ItemLevelStealthView>();
    auto part = [&](const char* name) -> GameObject& {
      return world.CreateObject(name, &o.transform());
    };
    row->openObj = &part("Open");
    row->closeObj = &part("Close");
    row->unPassObj = &part("UnPass");
    // The hearts may share a name because the row is handed the objects themselves, in order.
    for (int i = 0; i < 3; ++i) row->stars[i] = &part("Heart");
    row->heartObj = &part("HeartSide");
    row->noHeartObj = &part("NoHeartSide");
    row->lbLevel = part("Level").AddComponent<engine::Text>();
    row->lbReach = part("Reach").AddComponent<engine::Text>();
    row->lbTime = part("Time").AddComponent<engine::Text>();
    return *row;
  }
  // Reads the object's own switch, so the state of the row above it does not matter.
  static bool On(const engine::Handle<GameObject>& o) { return o->activeSelf(); }
  // Counts the hearts that are switched on, each adding 0 or 1, which gives 0 to 3.
  static int Hearts(const ItemLevelStealthView& r) {
    int n = 0;
    for (const auto& s : r.stars) n += On(s);
    return n;
  }

  engine::World world;
};

// The seconds are split by 60 and both halves padded with a zero: 1799 is 29 * 60 + 59, so
// "29:59", and 61 gives "01:01".
TEST(StealthCountdown, MinutesAndSecondsEachTakeTwoDigits) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{1800, "30:00"}, {1799, "29:59"}, {300, "05:00"}, {61, "01:01"}, {0, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(ItemLevelStealthView::FormatLeft(c.seconds), c.text);
}

TEST_F(Rows, LockedPassedAndFreshRowsShowTheirLooks) {
  // Stealth level 1 opens at campaign level 8, level 2 at 11.
  ItemLevelStealthView& fresh = Row();
  // Init counts levels from zero, while labels and saved keys count from one: index 0 shows "Lvl
  // 1" and index 2 below reads Stealth_Star_3. Level 8 is the first that opens this row, so this
  // also checks the lower edge.
  fresh.Init(0, 8, nullptr);
  EXPECT_TRUE(On(fresh.unPassObj));
  EXPECT_FALSE(On(fresh.closeObj));
  EXPECT_EQ(Hearts(fresh), 3);
  EXPECT_TRUE(On(fresh.heartObj));
  EXPECT_FALSE(On(fresh.noHeartObj));
  EXPECT_EQ(fresh.lbLevel->text, "Lvl 1");

  ItemLevelStealthView& locked = Row();
  // One level short of the 11 this row needs, the last value that still locks it.
  locked.Init(1, 10, nullptr);
  EXPECT_TRUE(On(locked.closeObj));
  EXPECT_FALSE(On(locked.unPassObj));
  EXPECT_EQ(locked.lbReach->text, "UNLOCK AT\nLEVEL 11");

  // The key holds the hearts left, 0 to 3, or -1 once the level is passed. With no key saved, as
  // for the fresh row, a level has three hearts.
  SetInt("Stealth_Star_3", -1);
  ItemLevelStealthView& passed = Row();
  passed.Init(2, 40, nullptr);
  EXPECT_TRUE(On(passed.openObj));
  EXPECT_FALSE(On(passed.unPassObj));
}

TEST_F(Rows, TheLastHeartStartsThirtyMinutesAfterWhichOneComesBack) {
  engine::Clock::FixStart(engine::DateTime(2026, 12, 26, 9, 0, 0), engine::DateTime(2026, 12, 26, 9, 0, 0));
  engine::Clock::SetElapsedSource([] { return 0.0; });  // a clock that stands still
  SetInt("Stealth_Star_1", 1);
  Vantor::Data::SetLevel(8);  // the refill looks again at the campaign's level
  ItemLevelStealthView& row = Row();
  row.Init(0, 8, nullptr);
  EXPECT_EQ(Hearts(row), 1);
  // The clock stands still, so the time that ClickBtnPlay saves must equal this value to the tick.
  const int64_t now = engine::Clock::UtcNowTicks();
  row.ClickBtnPlay();
  // The fallback of 3 differs from the expected value, so a key that was never written cannot pass
  // for a spent heart.
  EXPECT_EQ(GetInt("Stealth_Star_1", 3), 0);
  EXPECT_EQ(GetString("Stealth_Time+1", ""), std::to_string(now)) << "a heart is spent at the start";
  EXPECT_EQ(UIManager::GameMode, GAME_MODE::STEALTH);
  EXPECT_EQ(Vantor::Data::GetLevelPlayStealth(), 1);

  // Init reads the saved hearts again. With none left the row changes to its side without hearts,
  // where the countdown runs.
  row.Init(0, 8, nullptr);
  EXPECT_TRUE(On(row.noHeartObj));
  EXPECT_FALSE(On(row.heartObj));
  // The time is passed in, so half an hour can be tried without waiting. What is shown is 1800 s
  // less the time since the saved tick: after 1500 s, 300 s or "05:00".
  row.Tick(now);
  EXPECT_EQ(row.lbTime->text, "30:00");
  row.Tick(now + 1 * kSecond);
  EXPECT_EQ(row.lbTime->text, "29:59");
  row.Tick(now + 1500 * kSecond);
  EXPECT_EQ(row.lbTime->text, "05:00");
  // Exactly 1800 s is already enough. The refill gives one heart, not the full three.
  row.Tick(now + 1800 * kSecond);
  EXPECT_EQ(GetInt("Stealth_Star_1", 3), 1) << "a heart after 1800 s";
  EXPECT_EQ(Hearts(row), 1);
  EXPECT_TRUE(On(row.heartObj));
  // The fixture does not restore the clock, so this must be reached. The checks above are EXPECTs,
  // which do not leave the test when they fail.
  engine::Clock::Reset();
}

TEST_F(Rows, AnUnreadableTimeCountsAsLongPast) {
  SetInt("Stealth_Star_1", 0);
  // Not a number of ticks. The first Tick then gives a heart at once instead of leaving the player
  // waiting on a time that cannot be read.
  SetString("Stealth_Time+1", "yesterday");
  ItemLevelStealthView& row = Row();
  row.Init(0, 8, nullptr);
  row.Tick(engine::Clock::UtcNowTicks());
  EXPECT_EQ(GetInt("Stealth_Star_1", 3), 1);
}

TEST_F(Rows, APassedLevelReplaysAndStaysPassedAndAVideoSpendsNoHeart) {
  SetInt("Stealth_Star_1", -1);
  ItemLevelStealthView& passed = Row();
  passed.Init(0, 8, nullptr);
  passed.ClickBtnPlay();
  // Play must not count down from -1 as it does from a number of hearts, or the level would lose
  // its passed mark.
  EXPECT_EQ(GetInt("Stealth_Star_1", 3), -1);

  SetInt("Stealth_Star_2", 0);
  // A value no real clock would write now, so finding it unchanged later shows that no new
  // countdown was started.
  SetString("Stealth_Time+2", "5");
  ItemLevelStealthView& empty = Row();
  empty.Init(1, 11, nullptr);
  // The flag is global, so its value is kept and put back. With it on, the click gets as far as
  // choosing the level within the call.
  const bool hack = Vantor::CONFIG::IS_HACK_ADS;
  Vantor::CONFIG::IS_HACK_ADS = true;
  empty.ClickBtnAds();
  Vantor::CONFIG::IS_HACK_ADS = hack;
  EXPECT_EQ(GetInt("Stealth_Star_2", 3), 0);
  EXPECT_EQ(GetString("Stealth_Time+2", ""), "5");
  // The level is chosen although the row has no hearts: the video pays for this play.
  EXPECT_EQ(Vantor::Data::GetLevelPlayStealth(), 2);
}

TEST_F(Rows, BackClosesTheListFromHomeAndLeavesTheModeFromAStealthRoom) {
  GameObject& o = world.CreateObject("Select");
  auto* screen = o.AddComponent<SelectLevelStealthScreen>();
  screen->ClickBtnBack();
  EXPECT_FALSE(o.activeSelf());
  // The first Back switched the screen off, so it is switched on again before the second way out
  // is tried.
  o.SetActive(true);
  UIManager::GameMode = GAME_MODE::STEALTH;
  screen->ClickBtnBack();
  EXPECT_EQ(UIManager::GameMode, GAME_MODE::NORMAL);
}

}  // namespace
