// Every room the campaign's loader can produce — "Levels/Level 1" to "Levels/Level 70" and
// the three tutorial rooms — picked by its save keys on the shipped play scene and loaded:
// no error, the hero and at least one foe. Rooms not written yet are listed as missing; the
// ones in kExpected must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "sim/SimRunner.h"
#include "sim/SimSession.h"
#include "view/MapView.h"

namespace {

// The campaign rooms that must exist: every number from 1 to kCampaignRooms.
constexpr int kCampaignRooms = 70;
const std::set<int> kExpected = [] {
  std::set<int> all;
  for (int n = 1; n <= kCampaignRooms; ++n) all.insert(n);
  return all;
}();

struct Room {
  std::string path;
  std::vector<std::pair<std::string, int>> keys;  // on a fresh save
};

std::vector<Room> AllRooms() {
  std::vector<Room> rooms = {
      {"Levels/TutorialRoom1", {}},
      {"Levels/TutorialRoom2", {{"QN_PLAY_LEVEL", 3}, {"QN_LEVEL", 3}, {"TUT_ROOM_1", 1}}},
      {"Levels/TutorialRoom3",
       {{"QN_PLAY_LEVEL", 4}, {"QN_LEVEL", 4}, {"TUT_ROOM_1", 1}, {"TUT_ROOM_2", 1}}},
  };
  // A boss room loads as stored only while the level is a boss step too ("show_boss" is on).
  for (int n = 1; n <= kCampaignRooms; ++n)
    rooms.push_back({"Levels/Level " + std::to_string(n),
                     {{"QN_PLAY_LEVEL", n},
                      {"QN_LEVEL", n},
                      {"TUT_ROOM_1", 1},
                      {"TUT_ROOM_2", 1},
                      {"TUT_ROOM_3", 1}}});
  return rooms;
}

bool Ships(const std::string& path) {
  return std::filesystem::exists(VANTOR_SOURCE_DIR "/content/" + path + ".json");
}

template <class Foe>
int Living(const std::vector<engine::Handle<Foe>>& foes) {
  int n = 0;
  for (const auto& f : foes) n += f && f->isAlive ? 1 : 0;
  return n;
}

TEST(AllRooms, EveryRoomTheLoaderCanPickLoadsWithItsHeroAndFoes) {
  std::vector<std::string> missing, loaded;
  for (const Room& room : AllRooms()) {
    SCOPED_TRACE(room.path);
    const bool campaign = room.path.starts_with("Levels/Level ");
    const int number = campaign ? std::stoi(room.path.substr(13)) : 0;
    if (!Ships(room.path)) {
      missing.push_back(room.path);
      EXPECT_FALSE(!campaign || kExpected.count(number)) << "an expected room is missing";
      continue;
    }
    std::vector<std::string> problems;
    std::vector<std::string> paths;
    engine::Log::SetObserver([&](engine::LogLevel level, std::string_view msg) {
      if (level != engine::LogLevel::Info) problems.emplace_back(msg);
    });
    engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& f) {
      if (ev == "room") paths.push_back(f.value("path", ""));
    });
    int heroes = 0, foes = 0;
    {
      engine::SimOptions o;
      o.skipBoot = true;
      o.frames = 3;
      o.setInts = room.keys;
      engine::SimSession session(o);
      ASSERT_EQ(session.Start(), engine::SimExit::kOk) << session.error();
      ASSERT_EQ(session.RunToEnd(), engine::SimExit::kOk) << session.error();
      heroes = Vantor::Controller::PlayerController::Instance ? 1 : 0;
      if (Vantor::View::MapView::Exists()) {
        const Vantor::View::MapView* map = Vantor::View::MapView::Instance();
        foes = Living(map->listEnemy) + Living(map->listBoss);
      }
    }
    engine::Log::SetObserver({});
    engine::Trace::SetWriter({});
    EXPECT_EQ(paths, std::vector<std::string>{room.path}) << "the keys pick the room";
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(heroes, 1);
    EXPECT_GE(foes, 1);
    loaded.push_back(room.path);
  }
  std::cout << loaded.size() << " rooms loaded, " << missing.size() << " missing of "
            << kCampaignRooms << " campaign rooms and 3 tutorial rooms";
  for (size_t i = 0; i < missing.size(); ++i)
    std::cout << (i == 0 ? ": " : ", ") << missing[i].substr(7);
  std::cout << "\n";
}

}  // namespace
