// The campaign rooms this build ships, for tests of what happens at a room it does not ship
// yet: they keep working as rooms are added.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace testsupport {

inline bool ShipsRoom(int room) {
  return std::filesystem::exists(VANTOR_SOURCE_DIR "/content/Levels/Level " +
                                 std::to_string(room) + ".json");
}

// The room a stored play level loads: with the boss rooms off, play levels 10–63 skip them.
inline int RoomOfPlayLevel(int playLevel, bool bossOn) {
  if (bossOn || playLevel < 10 || playLevel > 63) return playLevel;
  return playLevel + 1 + (playLevel - 10) / 9;
}

// The first play level from 11 on whose room (not a boss room) is missing, or -1.
inline int FirstMissingPlayLevel(bool bossOn) {
  for (int level = 11; level <= 63; ++level) {
    const int room = RoomOfPlayLevel(level, bossOn);
    if (room % 10 != 0 && !ShipsRoom(room)) return level;
  }
  return -1;
}

// What the loader's random pick may play instead: shipped rooms from 5 to the limit, never the
// room last played, never a boss room with the boss rooms off.
inline std::set<std::string> StandInRooms(bool bossOn, int lastLevel) {
  std::set<std::string> rooms;
  for (int r = 5; r <= (bossOn ? 70 : 63); ++r)
    if (r != lastLevel && (bossOn || r % 10 != 0) && ShipsRoom(r))
      rooms.insert("Levels/Level " + std::to_string(r));
  return rooms;
}

}  // namespace testsupport
