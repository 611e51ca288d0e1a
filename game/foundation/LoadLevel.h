// The play scene's level loader: picks the room for the current game mode and the stored
// progress when the scene starts, owns the tutorial-room rule and maps play levels to
// campaign rooms when the boss rooms are switched off.
#pragma once

#include <functional>
#include <string>

#include "scene/Registry.h"

class LoadLevel : public engine::Component {
 public:
  static constexpr int kRandomAttempts = 50;
  static constexpr int kRandomFirst = 5;
  static constexpr int kRandomLast = 70;
  static constexpr int kBossRooms = 7;
  static constexpr int kLimitWithBoss = 70;
  static constexpr int kLimitWithoutBoss = 63;
  // Told to the player when the room the save asks for is not there.
  static constexpr const char* kMissingRoomNotice = "Room missing: playing another one";

  // Room number set in the scene; 0 plays the stored play level.
  int level = 0;

  static void Describe(engine::TypeBuilder<LoadLevel>& t);

  // The tutorial room to play now (1 to 3), or -1 for none.
  static int CheckTutorialRoom();
  // Marks the tutorial room of the current play level as done.
  static void SaveRoomTutorial();
  // The tutorial's number as the result screen shows it: 1 at play level 1, 2 at 3, else 3.
  static int GetIndexTutorial();

  // With the boss rooms off, the campaign room of a play level from 10 to 63 (the boss rooms
  // skipped); any other number is returned unchanged.
  static int RoomOfPlayLevel(int playLevel);

  // The room path for this load. A random pick made on the way is stored as the play level.
  std::string ChooseRoom() const;

  // The campaign room to play in place of a missing one, by the random rule of ChooseRoom
  // drawn among the rooms `exists` accepts: a boss room on a boss step, otherwise 5 to the
  // limit, never the room last played, no boss room without "show_boss". When that leaves
  // nothing, any room that exists; 0 when none does.
  static int PickExistingRoom(bool bossOn, int storedLevel, int lastLevel,
                              const std::function<bool(int)>& exists);
  static std::string CampaignRoomPath(int room);

 protected:
  void OnBegin() override;

 private:
  // A campaign room that exists, in place of the missing `path`; throws ContentError when
  // there is none at all.
  std::string StandInFor(const std::string& path) const;
};
