/*
 * Reads and writes the player's progress as integers and strings in the preferences store. Getters
 * hand the store a default for a key that has no value yet, so a first run needs no set-up step.
 * Nothing is cached or range-checked here: a getter asks the store again on each call, and callers
 * answer for the values they set.
 */
#include "foundation/Data.h"

#include "foundation/CONFIG.h"
#include "prefs/Prefs.h"

namespace Vantor {

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

// Adds no separator or padding, so a prefix has to bring its own ending. The result is a stored
// key: changing the format would leave values saved earlier unread.
std::string Data::NumberedKey(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// The default agrees with GetWardrobe's "1"; change the two together.
int Data::GetSkinPlayer() { return GetInt(CONFIG::KEY_SKIN_PLAYER, 1); }
void Data::SetSkinPlayer(int skinID) { SetInt(CONFIG::KEY_SKIN_PLAYER, skinID); }
int Data::GetLevel() { return GetInt(CONFIG::KEY_LEVEL, 1); }
void Data::SetLevel(int level) { SetInt(CONFIG::KEY_LEVEL, level); }
int Data::GetLastLevel() { return GetInt(CONFIG::KEY_LAST_LEVEL, 1); }
void Data::SetLastLevel(int level) { SetInt(CONFIG::KEY_LAST_LEVEL, level); }
int Data::GetPlayLevel() { return GetInt(CONFIG::KEY_PLAY_LEVEL, 1); }
void Data::SetPlayLevel(int level) { SetInt(CONFIG::KEY_PLAY_LEVEL, level); }
int Data::GetMoney() { return GetInt(CONFIG::KEY_MONEY, 0); }
void Data::SetMoney(int money) { SetInt(CONFIG::KEY_MONEY, money); }
int Data::GetTutorial() { return GetInt(CONFIG::KEY_TUTORIAL, 0); }
// One-way: no setter here puts the value back to 0.
void Data::SetTutorial() { SetInt(CONFIG::KEY_TUTORIAL, 1); }
// The text is passed through as stored; its format is the callers' concern.
std::string Data::GetWardrobe() { return engine::Prefs::GetString(CONFIG::KEY_WARDROBE, "1"); }
void Data::SetWardrobe(const std::string& data) {
  engine::Prefs::SetString(CONFIG::KEY_WARDROBE, data);
}
// Starts at 2, one past the default skin 1.
int Data::GetCurretSkinUnlock() { return GetInt(CONFIG::KEY_SKIN_UNLOCK, 2); }
void Data::SetCurrentSkinUnlock(int skinId) { SetInt(CONFIG::KEY_SKIN_UNLOCK, skinId); }
int Data::GetProgressSkin() { return GetInt(CONFIG::KEY_PROGRESS_SKIN, 0); }
void Data::SetProgressSkin(int count) { SetInt(CONFIG::KEY_PROGRESS_SKIN, count); }
// Sound and vibration read 1 until set, while the rate status further down reads 0.
int Data::GetSoundStatus() { return GetInt(CONFIG::KEY_SOUND, 1); }
void Data::SetSoundStatus(int status) { SetInt(CONFIG::KEY_SOUND, status); }
int Data::GetVibrateStatus() { return GetInt(CONFIG::KEY_VIBRATE, 1); }
void Data::SetVibrateStatus(int status) { SetInt(CONFIG::KEY_VIBRATE, status); }
int Data::GetRateViewStatus() { return GetInt(CONFIG::KEY_RATE, 0); }
void Data::SetRateViewStatus(int status) { SetInt(CONFIG::KEY_RATE, status); }
int Data::GetLevelPlayStealth() { return GetInt(CONFIG::KEY_LEVEL_STEALTH, 1); }
void Data::SetLevelPlayStealth(int level) { SetInt(CONFIG::KEY_LEVEL_STEALTH, level); }
int Data::GetLevelStealth() { return GetInt(CONFIG::KEY_LEVEL_STEALTH, 1); }
void Data::SetLevelStealth(int level) { SetInt(CONFIG::KEY_LEVEL_STEALTH, level); }
int Data::GetLevelPlayXmas() { return GetInt(CONFIG::KEY_LEVEL_PLAY_XMAS, 1); }
void Data::SetLevelPlayXmas(int level) { SetInt(CONFIG::KEY_LEVEL_PLAY_XMAS, level); }
int Data::GetClickXmas() { return GetInt(CONFIG::KEY_CLICK_XMAS, 0); }
void Data::SetClickXmas(int value) { SetInt(CONFIG::KEY_CLICK_XMAS, value); }

// Level numbers start at 1 and the last level is included. A level without a stored value adds 0,
// so 3 stars on level 1 and 2 on level 4 give 5. Each call reads the store once per level.
int Data::GetCountStarXmas() {
  int sum = 0;
  for (int n = 1; n <= CONFIG::TOTAL_LEVEL_XMAS; ++n)
    sum += GetInt(NumberedKey(CONFIG::KEY_XMAS_STAR_PREFIX, n), 0);
  return sum;
}

}  // namespace Vantor
