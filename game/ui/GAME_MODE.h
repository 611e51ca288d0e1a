// The game-wide play mode: the campaign, the PVP duel, the Christmas mode or the stealth mode.
#pragma once

#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor::UI {

enum class GAME_MODE : int32_t { NORMAL = 0, PVP = 1, SPECIAL = 2, STEALTH = 3 };

}  // namespace Vantor::UI

template <>
struct engine::EnumNames<Vantor::UI::GAME_MODE> {
  static constexpr std::pair<Vantor::UI::GAME_MODE, const char*> values[] = {
      {Vantor::UI::GAME_MODE::NORMAL, "NORMAL"},
      {Vantor::UI::GAME_MODE::PVP, "PVP"},
      {Vantor::UI::GAME_MODE::SPECIAL, "SPECIAL"},
      {Vantor::UI::GAME_MODE::STEALTH, "STEALTH"}};
};
