/*
 * Checks the saved-game accessors of Data against the raw engine::Prefs store beneath them. Most
 * tests go in on one side and look from the other: a value set through Data is read back by its
 * literal key, or a key planted in Prefs is read through Data. That pins the key names as well as
 * the values, so a renamed key fails here. The store is shared by the whole process, so the
 * fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "prefs/Prefs.h"

using Vantor::CONFIG;
using Vantor::Data;

namespace {

class DataStore : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::DeleteAll(); }
  void TearDown() override { engine::Prefs::DeleteAll(); }
};

TEST_F(DataStore, FreshInstallReadsDefaultsWithoutWritingThem) {
  struct Case {
    const char* what;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"level", Data::GetLevel, 1},
      {"play level", Data::GetPlayLevel, 1},
      {"last level", Data::GetLastLevel, 1},
      {"skin", Data::GetSkinPlayer, 1},
      {"next progress skin", Data::GetCurretSkinUnlock, 2},
      {"progress", Data::GetProgressSkin, 0},
      {"money", Data::GetMoney, 0},
      {"sound", Data::GetSoundStatus, 1},
      {"vibration", Data::GetVibrateStatus, 1},
      {"rate shown", Data::GetRateViewStatus, 0},
      {"tutorial", Data::GetTutorial, 0},
      {"stealth level", Data::GetLevelStealth, 1},
      {"stealth play level", Data::GetLevelPlayStealth, 1},
      {"christmas level", Data::GetLevelPlayXmas, 1},
      {"christmas badge", Data::GetClickXmas, 0},
      {"christmas stars", Data::GetCountStarXmas, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(Data::GetWardrobe(), "1");
  // Comes after the reads above, so a getter that stored its default while answering would show up
  // here as a present key.
  for (auto key : {CONFIG::KEY_LEVEL, CONFIG::KEY_WARDROBE, CONFIG::KEY_SKIN_UNLOCK,
                   CONFIG::KEY_LEVEL_STEALTH})
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
}

TEST_F(DataStore, SettersWriteTheirOwnKeyUnchanged) {
  struct Case {
    // Spelled out instead of taken from CONFIG, so changing a constant there breaks the test:
    // saves already written under the old key would no longer be found.
    std::string_view key;
    std::function<void(int)> write;
    std::function<int()> read;
  } cases[] = {
      {"QN_SKIN_PLAYER", Data::SetSkinPlayer, Data::GetSkinPlayer},
      {"QN_LEVEL", Data::SetLevel, Data::GetLevel},
      {"QN_LAST_LEVEL", Data::SetLastLevel, Data::GetLastLevel},
      {"QN_PLAY_LEVEL", Data::SetPlayLevel, Data::GetPlayLevel},
      {"QB_MONEY", Data::SetMoney, Data::GetMoney},
      {"QN_SKIN_UNLOCK", Data::SetCurrentSkinUnlock, Data::GetCurretSkinUnlock},
      {"QN_PROGRESS_SKIN", Data::SetProgressSkin, Data::GetProgressSkin},
      {"QN_SOUND", Data::SetSoundStatus, Data::GetSoundStatus},
      {"QN_VIBRATE", Data::SetVibrateStatus, Data::GetVibrateStatus},
      {"QN_RATE", Data::SetRateViewStatus, Data::GetRateViewStatus},
      {"Level_Xmas_Play", Data::SetLevelPlayXmas, Data::GetLevelPlayXmas},
      {"CLICK_XMAS", Data::SetClickXmas, Data::GetClickXmas},
  };
  int value = -3;  // no clamping: negative and large values go through as they are
  for (const Case& c : cases) {
    // Gives each row its own number (974, 1951, ...), so a getter wired to another row's key
    // cannot pass by reading an equal value.
    value += 977;
    c.write(value);
    EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), value) << c.key;
    EXPECT_EQ(c.read(), value) << c.key;
  }
  Data::SetMoney(-40);
  EXPECT_EQ(Data::GetMoney(), -40);
  Data::SetWardrobe("1,4,4,12");
  EXPECT_EQ(engine::Prefs::GetString("QN_WARDROBE"), "1,4,4,12");
}

TEST_F(DataStore, SetTutorialAlwaysWritesOne) {
  // Planting 7 first shows that SetTutorial overwrites an existing value and does not just fill in
  // a missing key.
  engine::Prefs::SetInt("QN_TUTORIAL", 7);
  Data::SetTutorial();
  EXPECT_EQ(Data::GetTutorial(), 1);
  Data::SetTutorial();
  EXPECT_EQ(engine::Prefs::GetInt("QN_TUTORIAL"), 1);
}

TEST_F(DataStore, BothStealthNamesShareOneKey) {
  Data::SetLevelStealth(5);
  EXPECT_EQ(Data::GetLevelPlayStealth(), 5);
  Data::SetLevelPlayStealth(9);
  EXPECT_EQ(Data::GetLevelStealth(), 9);
  EXPECT_EQ(engine::Prefs::GetInt("Level_Stealth"), 9);
}

TEST_F(DataStore, ChristmasStarsSumLevelsOneToTwentyOnly) {
  EXPECT_EQ(Data::NumberedKey("Xmas_Star_", 7), "Xmas_Star_7");
  // Three keys that must not count: one below the range, one above it, and a zero-padded 1. Each
  // holds 100, so counting one by mistake could not be overlooked. The later sum, 3 + 1 + 2 = 6,
  // includes both ends of the range.
  engine::Prefs::SetInt("Xmas_Star_0", 100);
  engine::Prefs::SetInt("Xmas_Star_21", 100);
  engine::Prefs::SetInt("Xmas_Star_01", 100);
  EXPECT_EQ(Data::GetCountStarXmas(), 0);
  engine::Prefs::SetInt("Xmas_Star_1", 3);
  engine::Prefs::SetInt("Xmas_Star_7", 1);
  engine::Prefs::SetInt("Xmas_Star_20", 2);
  EXPECT_EQ(Data::GetCountStarXmas(), 6);
}

}  // namespace
