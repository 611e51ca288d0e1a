// Preference key names, the economy and placement constants, and the ads debug switch.
#pragma once

#include <string_view>

#include "core/StaticReset.h"

namespace Vantor {

class CONFIG {
 public:
  CONFIG() = delete;

  // A rewarded-ad request then pays at once.
  static inline bool IS_HACK_ADS = false;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(IS_HACK_ADS);

  static constexpr int TOTAL_LEVEL_NORMAL = 70;
  static constexpr int TOTAL_LEVEL_XMAS = 20;
  static constexpr int TOTAL_STEP_GET_SKIN = 3;
  static constexpr int MONEY_WIN = 90;
  static constexpr int MONEY_OF_BOX = 5;
  static constexpr int MONEY_UNLOCK_SKIN = 250;
  static constexpr int STAR_UNLOCK_EPIC = 10;

  // The hero's offsets from a contact point on each kind of surface.
  static constexpr float POS_CELING = -1.2f;
  static constexpr float POS_GROUND = 0.8f;
  static constexpr float POS_WALL = -0.47f;

  static constexpr std::string_view KEY_SKIN_PLAYER = "QN_SKIN_PLAYER";
  static constexpr std::string_view KEY_LEVEL = "QN_LEVEL";
  static constexpr std::string_view KEY_LAST_LEVEL = "QN_LAST_LEVEL";
  static constexpr std::string_view KEY_PLAY_LEVEL = "QN_PLAY_LEVEL";
  static constexpr std::string_view KEY_MONEY = "QB_MONEY";
  static constexpr std::string_view KEY_TUTORIAL = "QN_TUTORIAL";
  static constexpr std::string_view KEY_WARDROBE = "QN_WARDROBE";
  static constexpr std::string_view KEY_SKIN_UNLOCK = "QN_SKIN_UNLOCK";
  static constexpr std::string_view KEY_PROGRESS_SKIN = "QN_PROGRESS_SKIN";
  static constexpr std::string_view KEY_SOUND = "QN_SOUND";
  static constexpr std::string_view KEY_VIBRATE = "QN_VIBRATE";
  static constexpr std::string_view KEY_RATE = "QN_RATE";
  static constexpr std::string_view KEY_LEVEL_PLAY_XMAS = "Level_Xmas_Play";
  static constexpr std::string_view KEY_CLICK_XMAS = "CLICK_XMAS";
  static constexpr std::string_view KEY_LEVEL_STEALTH = "Level_Stealth";

  // Keys their owners read and write directly; numbered ones go through Data::NumberedKey.
  static constexpr std::string_view KEY_TUT_ROOM_PREFIX = "TUT_ROOM_";
  static constexpr std::string_view KEY_STEALTH_STAR_PREFIX = "Stealth_Star_";
  static constexpr std::string_view KEY_STEALTH_TIME_PREFIX = "Stealth_Time+";
  static constexpr std::string_view KEY_XMAS_STAR_PREFIX = "Xmas_Star_";
  static constexpr std::string_view KEY_NUMB_PVP = "NUMB_PVP";
  static constexpr std::string_view KEY_TIME_PVP = "TIME_PVP";
  static constexpr std::string_view KEY_HINT_PVP = "HINT_PVP";
  static constexpr std::string_view KEY_REMOTE_CHECK_QC = "remote_check_qc";
};

}  // namespace Vantor
