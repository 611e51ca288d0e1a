// Typed access to the progress keys of the preferences store, each with its fresh-install
// default. Setters store the value as given.
#pragma once

#include <string>
#include <string_view>

namespace Vantor {

class Data {
 public:
  Data() = delete;

  // A numbered key: the prefix followed by n in plain decimal ("Xmas_Star_" and 7 →
  // "Xmas_Star_7").
  static std::string NumberedKey(std::string_view prefix, int n);

  static int GetSkinPlayer();
  static void SetSkinPlayer(int skinID);
  static int GetLevel();
  static void SetLevel(int level);
  static int GetLastLevel();
  static void SetLastLevel(int level);
  static int GetPlayLevel();
  static void SetPlayLevel(int level);
  static int GetMoney();
  static void SetMoney(int money);
  static int GetTutorial();
  // Always stores 1.
  static void SetTutorial();
  static std::string GetWardrobe();
  static void SetWardrobe(const std::string& data);
  static int GetCurretSkinUnlock();
  static void SetCurrentSkinUnlock(int skinId);
  static int GetProgressSkin();
  static void SetProgressSkin(int count);
  static int GetSoundStatus();
  static void SetSoundStatus(int status);
  static int GetVibrateStatus();
  static void SetVibrateStatus(int status);
  static int GetRateViewStatus();
  static void SetRateViewStatus(int status);
  // Two names for one key: the stealth level chosen on the select screen.
  static int GetLevelPlayStealth();
  static void SetLevelPlayStealth(int level);
  static int GetLevelStealth();
  static void SetLevelStealth(int level);
  static int GetLevelPlayXmas();
  static void SetLevelPlayXmas(int level);
  static int GetClickXmas();
  static void SetClickXmas(int value);
  // Sum of the stars of Christmas levels 1 to CONFIG::TOTAL_LEVEL_XMAS.
  static int GetCountStarXmas();
};

}  // namespace Vantor
