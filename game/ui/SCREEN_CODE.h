// Which screen of the play scene is on top.
#pragma once

#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor::UI {

// Numbers the screens from HOME = 0 to FIND = 7; the table below pairs each code with the text
// that UIManager puts in its trace events.
enum class SCREEN_CODE : int32_t { HOME = 0, GAME, LOSE, WIN, UNLOCK_AVA, SHOP, RATE, FIND };

}  // namespace Vantor::UI

template <>
struct engine::EnumNames<Vantor::UI::SCREEN_CODE> {
  // A new code needs a row here as well: CodeName in UIManager answers "HOME" for a value it does
  // not find.
  static constexpr std::pair<Vantor::UI::SCREEN_CODE, const char*> values[] = {
      {Vantor::UI::SCREEN_CODE::HOME, "HOME"},
      {Vantor::UI::SCREEN_CODE::GAME, "GAME"},
      {Vantor::UI::SCREEN_CODE::LOSE, "LOSE"},
      {Vantor::UI::SCREEN_CODE::WIN, "WIN"},
      {Vantor::UI::SCREEN_CODE::UNLOCK_AVA, "UNLOCK_AVA"},
      {Vantor::UI::SCREEN_CODE::SHOP, "SHOP"},
      {Vantor::UI::SCREEN_CODE::RATE, "RATE"},
      {Vantor::UI::SCREEN_CODE::FIND, "FIND"},
  };
};
