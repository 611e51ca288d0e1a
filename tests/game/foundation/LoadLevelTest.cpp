/*
 * Checks how LoadLevel chooses a room from the saved progress, the game mode and the boss flag,
 * and what happens when the content for that room does not exist. Many tests store a state, call
 * ChooseRoom and compare the returned path; others run a world frame, which makes the component
 * start and create its room. In the normal mode an unfinished tutorial room comes first; otherwise
 * the play level is loaded as stored, mapped past the boss rooms, or replaced by a random pick
 * that is written back. Preferences, mode, content roots and trace writer are shared state, which
 * SetUp and TearDown keep from leaking into the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "foundation/LoadLevel.h"
#include "online/NimbusManager.h"
#include "physics/PhysicsSettings.h"
#include "prefs/Prefs.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "support/ShippedRooms.h"
#include "support/TempDir.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

using CorvelSDK::NimbusManager;
namespace Prefs = engine::Prefs;
using Vantor::Data;
using Vantor::UI::GAME_MODE;
using Vantor::UI::UIManager;

namespace {

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// A play scene whose remote-flag manager has loaded the shipped asset, on a fresh save.
class RoomChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::DeleteAll();
    engine::Resources::SetRoots({kShippedContent});
    // Layer names and the tuning first, as the game's start-up and play scene have them:
    // rooms name layers and their heroes read the tuning.
    engine::PhysicsSettings::LoadFromContent();
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    engine::Resources::ClearCache();
    UIManager::GameMode = GAME_MODE::NORMAL;
    NimbusManager::ClearQuitFlag();
    NimbusManager::Reset();
    ASSERT_NE(NimbusManager::Instance(), nullptr);
    // This frame runs before the loader exists, so the manager can start while the loader's own
    // start, which creates a room, is left for the test to trigger.
    world.Frame(1.0 / 60);
    loader = world.CreateObject("LoadLevel").AddComponent<LoadLevel>();
  }
  void TearDown() override {
    // Writers installed by the tests capture local variables by reference, and those are gone once
    // the test body has returned.
    engine::Trace::SetWriter({});
    UIManager::GameMode = GAME_MODE::NORMAL;
    Prefs::DeleteAll();
  }

  // Marks all three tutorial rooms as finished, so that the choice falls through to the campaign
  // rules.
  void Store(bool showBoss, int playLevel, int level, int lastLevel = 1) {
    Prefs::SetInt("show_boss", showBoss ? 1 : 0);
    Prefs::SetInt("TUT_ROOM_1", 1);
    Prefs::SetInt("TUT_ROOM_2", 1);
    Prefs::SetInt("TUT_ROOM_3", 1);
    Data::SetPlayLevel(playLevel);
    Data::SetLevel(level);
    Data::SetLastLevel(lastLevel);
  }

  // The rooms chosen over many seeds, each time from the same stored state.
  std::vector<int> PicksOverSeeds(int playLevel) {
    std::vector<int> picks;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      engine::Random::Seed(seed);
      // ChooseRoom overwrites the play level with its pick, so it is put back for each seed. This
      // helper suits only states that end in a random pick: a mapped room is not stored, and the
      // check below would fail.
      Data::SetPlayLevel(playLevel);
      std::string path = loader->ChooseRoom();
      int room = std::stoi(path.substr(std::string("Levels/Level ").size()));
      EXPECT_EQ(Data::GetPlayLevel(), room) << "the pick is stored as the play level";
      picks.push_back(room);
    }
    return picks;
  }

  engine::World world;
  LoadLevel* loader = nullptr;
};

TEST_F(RoomChoice, TutorialRoomsComeBeforeCampaignRoomsOneThreeAndFour) {
  struct Case {
    int playLevel;
    int done1, done2, done3;
    // The first is the tutorial room still to play, or -1 if the level has none or its own flag is
    // set; flags of other rooms do not matter. The second follows from the play level alone: 1
    // gives 1, 3 gives 2, and the other levels listed give 3.
    int tutorial, index;
  } cases[] = {
      {1, 0, 0, 0, 1, 1},  {1, 1, 0, 0, -1, 1}, {2, 0, 0, 0, -1, 3}, {3, 0, 0, 0, 2, 2},
      {3, 1, 1, 0, -1, 2}, {4, 1, 1, 0, 3, 3},  {4, 0, 0, 1, -1, 3}, {5, 0, 0, 0, -1, 3},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    Data::SetPlayLevel(c.playLevel);
    Prefs::SetInt("TUT_ROOM_1", c.done1);
    Prefs::SetInt("TUT_ROOM_2", c.done2);
    Prefs::SetInt("TUT_ROOM_3", c.done3);
    EXPECT_EQ(LoadLevel::CheckTutorialRoom(), c.tutorial) << "play level " << c.playLevel;
    EXPECT_EQ(LoadLevel::GetIndexTutorial(), c.index) << "play level " << c.playLevel;
  }
}

TEST_F(RoomChoice, FinishingATutorialRoomLetsTheSameLevelLoadItsCampaignRoom) {
  EXPECT_EQ(loader->ChooseRoom(), "Levels/TutorialRoom1") << "fresh install";
  // Takes no room number: the stored play level, 1 on a fresh install, decides which flag is set.
  LoadLevel::SaveRoomTutorial();
  EXPECT_EQ(Prefs::GetInt("TUT_ROOM_1", 0), 1);
  EXPECT_EQ(loader->ChooseRoom(), "Levels/Level 1");

  Data::SetPlayLevel(3);
  EXPECT_EQ(loader->ChooseRoom(), "Levels/TutorialRoom2");
  LoadLevel::SaveRoomTutorial();
  EXPECT_EQ(loader->ChooseRoom(), "Levels/Level 3");

  // GetIndexTutorial answers 3 for play level 2, so saving by that index alone would mark room 3
  // as finished and the player would miss it at play level 4.
  Data::SetPlayLevel(2);
  LoadLevel::SaveRoomTutorial();
  EXPECT_FALSE(Prefs::HasKey("TUT_ROOM_3")) << "play level 2 has no tutorial room to mark";
}

TEST_F(RoomChoice, WithoutBossRoomsPlayLevelsSkipEveryTenthRoom) {
  // One room is skipped for every nine play levels, so the rows follow playLevel + (playLevel - 1)
  // / 9 in whole numbers: 19 gives 19 + 2 = 21, and 63 gives 63 + 6 = 69.
  struct Case {
    int playLevel, room;
  } cases[] = {{9, 9}, {10, 11}, {18, 19}, {19, 21}, {27, 29}, {28, 31}, {55, 61}, {63, 69}};
  for (const Case& c : cases) {
    Store(false, c.playLevel, c.playLevel);
    EXPECT_EQ(loader->ChooseRoom(), "Levels/Level " + std::to_string(c.room)) << c.playLevel;
    EXPECT_EQ(Data::GetPlayLevel(), c.playLevel) << "the mapped room is not stored";
  }

  // Rooms 1 to 69 without the six tens are 63 rooms, so 63 different results mean that none is
  // left out or used twice.
  std::set<int> rooms;
  for (int playLevel = 1; playLevel <= 63; ++playLevel) {
    int room = LoadLevel::RoomOfPlayLevel(playLevel);
    EXPECT_NE(room % 10, 0) << playLevel;
    EXPECT_LE(room, 69);
    rooms.insert(room);
  }
  EXPECT_EQ(rooms.size(), 63u) << "every non-boss room belongs to exactly one play level";
  // Past the last mapped level the number comes back unchanged; ChooseRoom then picks at random,
  // as the next test shows.
  EXPECT_EQ(LoadLevel::RoomOfPlayLevel(64), 64);
}

TEST_F(RoomChoice, BeyondTheShortCampaignARandomNonBossRoomIsPickedAndStored) {
  Store(false, 64, 64, 7);
  std::set<int> seen;
  for (int room : PicksOverSeeds(64)) {
    EXPECT_GE(room, 5);
    EXPECT_LE(room, 63);
    EXPECT_NE(room % 10, 0) << room;
    EXPECT_NE(room, 7) << "never the room just won";
    seen.insert(room);
  }
  // Rooms 5 to 63 without the six tens and room 7 leave 52 candidates, so asking for more than 30
  // over 300 seeds leaves ample margin for chance.
  EXPECT_GT(seen.size(), 30u) << "the pick spreads over the allowed rooms";
}

TEST_F(RoomChoice, BossRoomOutOfStepIsReplacedByAnyRoomButTheLastOne) {
  // Play level 20 is a boss room, but level 21 is not a multiple of ten, so the stored room does
  // not fit the player's progress and is replaced.
  Store(true, 20, 21, 33);
  std::set<int> seen;
  for (int room : PicksOverSeeds(20)) {
    EXPECT_GE(room, 5);
    EXPECT_LE(room, 70);
    EXPECT_NE(room, 33);
    seen.insert(room);
  }
  bool bossSeen = false;
  for (int room : seen) bossSeen = bossSeen || room % 10 == 0;
  EXPECT_TRUE(bossSeen) << "with boss rooms on, a replay may be a boss room";

  // Level 30 is a boss step, which is enough to keep room 20; the two numbers need not be equal.
  Store(true, 20, 30, 33);
  EXPECT_EQ(loader->ChooseRoom(), "Levels/Level 20") << "on a boss step it loads as stored";
  EXPECT_EQ(Data::GetPlayLevel(), 20);
}

TEST_F(RoomChoice, ABossStepAfterTheCampaignPicksABossRoom) {
  // Level 80 is a boss step and play level 71 lies beyond room 70, so the pick is limited to 10,
  // 20, ... 70. The last level is 70 to show that a repeat is allowed here, unlike in the ordinary
  // pick.
  Store(true, 71, 80, 70);
  std::set<int> seen;
  for (int room : PicksOverSeeds(71)) {
    EXPECT_EQ(room % 10, 0) << room;
    EXPECT_GE(room, 10);
    EXPECT_LE(room, 70);
    seen.insert(room);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.count(70), 1u) << "the boss pick does not avoid the last room";
}

TEST_F(RoomChoice, SceneLevelOverridesTheStoredOneButNotTheTutorialRule) {
  Store(true, 12, 12);
  loader->level = 25;
  EXPECT_EQ(loader->ChooseRoom(), "Levels/Level 25");
  EXPECT_EQ(loader->level, 25);

  // The scene level is still 25, but the emptied save reads as play level 1 with its tutorial room
  // unfinished, and that decides.
  Prefs::DeleteAll();
  Prefs::SetInt("show_boss", 1);
  EXPECT_EQ(loader->ChooseRoom(), "Levels/TutorialRoom1");
}

TEST_F(RoomChoice, OtherModesLoadTheirOwnRooms) {
  // Each mode with numbered rooms has its own counter. The values 5, 7 and 4 differ, so reading
  // the wrong counter gives a wrong path. The normal mode comes last and so also shows that the
  // others left the play level alone.
  Store(true, 5, 5);
  Prefs::SetInt("Level_Xmas_Play", 7);
  Prefs::SetInt("Level_Stealth", 4);
  struct Case {
    GAME_MODE mode;
    const char* path;
  } cases[] = {{GAME_MODE::PVP, "Levels/Level Pvp"},
               {GAME_MODE::SPECIAL, "LevelsXmas/Level 7"},
               {GAME_MODE::STEALTH, "LevelStealth/Level 4"},
               {GAME_MODE::NORMAL, "Levels/Level 5"}};
  for (const Case& c : cases) {
    UIManager::GameMode = c.mode;
    EXPECT_EQ(loader->ChooseRoom(), c.path);
  }
}

TEST_F(RoomChoice, StartCreatesOneRoomAfterNamingItInTheTrace) {
  std::vector<std::string> rooms;
  engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "room") rooms.push_back(fields["path"]);
  });
  Store(true, 2, 2);
  world.Frame(1.0 / 60);
  ASSERT_EQ(rooms, std::vector<std::string>{"Levels/Level 2"});
  // One room, whatever else its hero and director make at the root when they start.
  std::vector<engine::Transform*> made;
  for (engine::Transform* root : world.Roots())
    if (root->Find("Ceiling")) made.push_back(root);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Find("Ceiling")->gameObject().tag, "Celing");
}

// Each room's director says whether it is a tutorial room: one that is not would end with the
// campaign's win panel, pay a win and skip its campaign room.
TEST_F(RoomChoice, EveryTutorialRoomAndNoCampaignRoomIsMarkedAsOne) {
  int tutorials = 0, campaign = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(kShippedContent) / "Levels")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json") continue;
    // True when the name starts with "TutorialRoom": a search limited to position 0 can only match
    // there.
    const bool tutorial = stem.rfind("TutorialRoom", 0) == 0;
    SCOPED_TRACE(stem);
    // The template is examined without being instantiated, so no room starts while the directory
    // is walked.
    engine::Handle<engine::GameObject> room = engine::Resources::LoadTemplate("Levels/" + stem);
    ASSERT_TRUE(room);
    auto* director = room->GetComponentInChildren<Vantor::View::MapView>(true);
    ASSERT_NE(director, nullptr) << "a room holds its level director";
    EXPECT_EQ(director->isTutorial, tutorial);
    ++(tutorial ? tutorials : campaign);
  }
  // These totals keep the test from passing when the directory holds no rooms to check.
  EXPECT_GE(tutorials, 3) << "tutorial rooms 1 to 3 at least";
  EXPECT_GT(campaign, 0);
}

TEST_F(RoomChoice, AStandInForAMissingRoomFollowsTheRandomRuleAmongRoomsThatExist) {
  struct Case {
    const char* name;
    bool bossOn;
    int storedLevel, lastLevel;
    // The rows show how the limits loosen. A boss step takes tens if there are any; otherwise
    // rooms from 5 up are used, without the last one played. If that leaves nothing, the last room
    // or the first rooms will do, and 0 means no room exists. With boss rooms off, last level 6
    // and rooms 6, 8, 10 and 20, only 8 remains.
    std::set<int> exist, allowed;
  } cases[] = {
      {"the shipped rooms", false, 10, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 6, 7, 8}},
      {"boss rooms on, not a boss step", true, 11, 6, {1, 5, 6, 7, 10, 20}, {5, 7, 10, 20}},
      {"a boss step keeps to boss rooms", true, 30, 9, {5, 6, 20, 40}, {20, 40}},
      {"a boss step without a boss room", true, 30, 9, {5, 6, 9}, {5, 6}},
      {"boss rooms off skip them", false, 12, 6, {6, 8, 10, 20}, {8}},
      {"only the room last played", false, 12, 9, {9}, {9}},
      {"only the first rooms", false, 12, 9, {1, 3}, {1, 3}},
      {"no room at all", false, 12, 9, {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      engine::Random::Seed(seed);
      seen.insert(LoadLevel::PickExistingRoom(c.bossOn, c.storedLevel, c.lastLevel,
                                              [&](int r) { return c.exist.count(r) > 0; }));
    }
    EXPECT_EQ(seen, c.allowed) << "every allowed room, and only those, is picked";
  }
}

// A save whose room this build lacks (one of the rooms still to ship) plays another
// room, says so, and keeps asking for its own.
TEST_F(RoomChoice, AMissingCampaignRoomIsReplacedByOneThatExists) {
  // Once the whole campaign ships there is no such save; the pick itself is tested above.
  const int level = testsupport::FirstMissingPlayLevel(false);
  if (level < 0) GTEST_SKIP() << "every campaign room ships";
  std::vector<nlohmann::json> rooms;
  engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "room") rooms.push_back(fields);
  });
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::LogLevel severity, std::string_view msg) {
    if (severity == engine::LogLevel::Error) errors.emplace_back(msg);
  });
  const std::string missing =
      "Levels/Level " + std::to_string(testsupport::RoomOfPlayLevel(level, false));
  Store(false, level, level, level - 1);
  world.Frame(1.0 / 60);
  // Removed as soon as the frame is done, because the observer refers to a local vector and
  // TearDown clears only the trace writer.
  engine::Log::SetObserver({});
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]["missing"], missing) << "play level " << level;
  const std::string path = rooms[0]["path"];
  EXPECT_EQ(testsupport::StandInRooms(false, level - 1).count(path), 1u) << path;
  int made = 0;
  for (engine::Transform* root : world.Roots()) made += root->Find("Ceiling") ? 1 : 0;
  EXPECT_EQ(made, 1);
  bool named = false;
  for (const std::string& e : errors) named = named || e.find(missing) != e.npos;
  EXPECT_TRUE(named) << "the log names the missing room";
  EXPECT_EQ(Data::GetPlayLevel(), level) << "the save still asks for its own room";
  EXPECT_EQ(Data::GetLevel(), level);
}

TEST_F(RoomChoice, WithNoRoomAtAllTheMissingOneIsNamed) {
  testsupport::TempDir empty;
  // Switched only now, because SetUp needs the shipped content for the layers and the tuning.
  engine::Resources::SetRoots({empty.path()});
  Store(true, 3, 3);
  try {
    world.Frame(1.0 / 60);
    FAIL() << "nothing to play must not pass silently";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Levels/Level 3"), std::string::npos) << e.what();
  }
}

TEST_F(RoomChoice, AnotherModesMissingRoomFailsNamingItsPath) {
  std::vector<std::string> rooms;
  engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "room") rooms.push_back(fields["path"]);
  });
  // A stealth level no content ships.
  UIManager::GameMode = GAME_MODE::STEALTH;
  Prefs::SetInt("Level_Stealth", 999);
  try {
    world.Frame(1.0 / 60);
    FAIL() << "a missing room must not pass silently";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("LevelStealth/Level 999"), std::string::npos)
        << e.what();
  }
  // The trace event is written before loading, so the path is on record even though the load
  // fails; a single entry also shows that no other room was tried.
  EXPECT_EQ(rooms, std::vector<std::string>{"LevelStealth/Level 999"}) << "named before the load";
}

}  // namespace
