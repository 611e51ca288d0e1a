/*
 * Picks one room template when the scene begins and instantiates it into the world. OnBegin takes
 * a path from ChooseRoom, which goes by game mode first, then by an unfinished tutorial, then by
 * the campaign number, with a random pick where that number cannot be used. In the normal mode a
 * path with no template is swapped for an existing campaign room. Progress is kept in Data and
 * Prefs, and ChooseRoom can write the play level back, so calling it is not a pure query.
 */
#include "foundation/LoadLevel.h"

#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "online/CV_Data.h"
#include "prefs/Prefs.h"
#include "scene/ContentError.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/UIManager.h"

using Vantor::CONFIG;
using Vantor::Data;
using Vantor::UI::GAME_MODE;
using Vantor::UI::UIManager;

namespace {

bool RoomExists(const std::string& path) { return engine::Resources::Exists(path, {".json"}); }

// The index is the tutorial's number, 1 to 3, not the play level. A key that was never written
// reads as 0, so that tutorial counts as not done.
bool TutorialDone(int index) {
  return engine::Prefs::GetInt(Data::NumberedKey(CONFIG::KEY_TUT_ROOM_PREFIX, index), 0) != 0;
}

void MarkTutorialDone(int index) {
  engine::Prefs::SetInt(Data::NumberedKey(CONFIG::KEY_TUT_ROOM_PREFIX, index), 1);
}

}  // namespace

void LoadLevel::Describe(engine::TypeBuilder<LoadLevel>& t) {
  t.Field("level", &LoadLevel::level).SceneOnly();
}

// SaveRoomTutorial repeats this pairing of play levels and tutorials; if the two differed, a
// finished tutorial would come back on the next load.
int LoadLevel::CheckTutorialRoom() {
  const int playLevel = Data::GetPlayLevel();
  if (playLevel == 1 && !TutorialDone(1)) return 1;
  if (playLevel == 3 && !TutorialDone(2)) return 2;
  if (playLevel == 4 && !TutorialDone(3)) return 3;
  return -1;
}

void LoadLevel::SaveRoomTutorial() {
  // Uses the play level as it stands now, so call it before the level moves on: after a change
  // from 3 to 4, tutorial 3 would be marked instead of 2.
  switch (Data::GetPlayLevel()) {
    case 1:
      MarkTutorialDone(1);
      break;
    case 3:
      MarkTutorialDone(2);
      break;
    case 4:
      MarkTutorialDone(3);
      break;
    default:
      break;
  }
}

int LoadLevel::GetIndexTutorial() {
  const int playLevel = Data::GetPlayLevel();
  if (playLevel == 1) return 1;
  if (playLevel == 3) return 2;
  return 3;
}

int LoadLevel::RoomOfPlayLevel(int playLevel) {
  // Play level 63 gives 63 + 53 / 9 + 1 = 69; the division rounds down, and no mapped result is a
  // multiple of ten.
  if (playLevel < 10 || playLevel > kLimitWithoutBoss) return playLevel;
  // Nine non-boss rooms per ten from room 11 on: 10–18 → 11–19, 19–27 → 21–29, …
  return playLevel + (playLevel - 10) / 9 + 1;
}

std::string LoadLevel::ChooseRoom() const {
  switch (UIManager::GameMode) {
    case GAME_MODE::PVP:
      return "Levels/Level Pvp";
    case GAME_MODE::SPECIAL:
      return "LevelsXmas/Level " + std::to_string(Data::GetLevelPlayXmas());
    case GAME_MODE::STEALTH:
      return "LevelStealth/Level " + std::to_string(Data::GetLevelStealth());
    default:
      break;
  }

  // The scene's own number stays as set; the working copy follows the rules.
  int room = level == 0 ? Data::GetPlayLevel() : level;

  // The check reads the stored play level, so a due tutorial wins even over a number set in the
  // scene.
  if (int tutorial = CheckTutorialRoom(); tutorial != -1)
    return "Levels/TutorialRoom" + std::to_string(tutorial);

  const bool bossOn = CorvelSDK::CV_Data::GetBoolData("show_boss");
  const int limit = bossOn ? kLimitWithBoss : kLimitWithoutBoss;
  // The limit counts play levels: play levels 58–63 map to rooms 64–69 and must still load.
  const bool beyondCampaign = room > limit;
  if (!bossOn) room = RoomOfPlayLevel(room);

  const int storedLevel = Data::GetLevel();
  // A boss room is kept only on a boss step: room 20 with a stored level of 21 leads to a new
  // draw.
  if (room <= 0 || beyondCampaign || (room % 10 == 0 && storedLevel % 10 != 0)) {
    const int lastLevel = Data::GetLastLevel();
    // A rejected draw uses up an attempt. If all 50 are rejected, the room keeps the number it had
    // and nothing is stored.
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
      if (storedLevel % 10 == 0 && bossOn) {
        room = 10 * engine::Random::RangeInt(1, kBossRooms);
      } else {
        const int r = engine::Random::RangeInt(kRandomFirst, kRandomLast);
        if (r > limit || r < kRandomFirst || r == lastLevel || (!bossOn && r % 10 == 0)) continue;
        room = r;
      }
      Data::SetPlayLevel(room);
      break;
    }
  }
  return CampaignRoomPath(room);
}

std::string LoadLevel::CampaignRoomPath(int room) { return "Levels/Level " + std::to_string(room); }

int LoadLevel::PickExistingRoom(bool bossOn, int storedLevel, int lastLevel,
                                const std::function<bool(int)>& exists) {
  const int limit = bossOn ? kLimitWithBoss : kLimitWithoutBoss;
  std::vector<int> rooms;
  // Each call clears the list first, and the || chain below stops at the first rule that finds a
  // room, so the list holds that rule's rooms alone.
  auto gather = [&](int first, int last, const std::function<bool(int)>& allowed) {
    rooms.clear();
    for (int r = first; r <= last; ++r)
      if (allowed(r) && exists(r)) rooms.push_back(r);
    return !rooms.empty();
  };
  const bool found = (storedLevel % 10 == 0 && bossOn &&
                      gather(10, 10 * kBossRooms, [](int r) { return r % 10 == 0; })) ||
                     gather(kRandomFirst, limit,
                            [&](int r) { return r != lastLevel && (bossOn || r % 10 != 0); }) ||
                     gather(1, kRandomLast, [](int) { return true; });
  // Returns before the draw, which needs at least one entry. Zero is free to mean "none" because
  // the searches start at 1 or higher.
  if (!found) return 0;
  return rooms[engine::Random::RangeInt(0, static_cast<int>(rooms.size()) - 1)];
}

std::string LoadLevel::StandInFor(const std::string& path) const {
  const bool bossOn = CorvelSDK::CV_Data::GetBoolData("show_boss");
  const int room = PickExistingRoom(bossOn, Data::GetLevel(), Data::GetLastLevel(),
                                    [](int r) { return RoomExists(CampaignRoomPath(r)); });
  if (room == 0)
    throw engine::ContentError(path, "",
                               "no room template at this path, and no campaign room to play "
                               "instead (LoadLevel on '" +
                                   gameObject().name + "')");
  // Not stored: the save keeps asking for its own room, which plays once it ships.
  return CampaignRoomPath(room);
}

void LoadLevel::OnBegin() {
  const std::string chosen = ChooseRoom();
  nlohmann::json fields = {{"path", chosen}};
  std::string path = chosen;
  // A save that asks for a campaign or tutorial room this build lacks would otherwise stop
  // the game at every launch. The other modes' rooms come with their modes.
  if (UIManager::GameMode == GAME_MODE::NORMAL && !RoomExists(chosen)) {
    path = StandInFor(chosen);
    fields = {{"path", path}, {"missing", chosen}};
    engine::Log::Error("LoadLevel: no room template at '" + chosen + "'; playing '" + path +
                       "' instead");
    if (UIManager* ui = UIManager::Instance()) ui->ShowNotify(kMissingRoomNotice);
  }
  engine::Trace::Emit("room", fields);
  engine::Handle<engine::GameObject> room = engine::Resources::LoadTemplate(path);
  if (!room)
    throw engine::ContentError(
        path, "", "no room template at this path (LoadLevel on '" + gameObject().name + "')");
  world().Instantiate(*room.Get());
}

ENGINE_COMPONENT(LoadLevel)
