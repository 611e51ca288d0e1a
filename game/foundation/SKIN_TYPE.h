// Skin rarity: picks the shop tab and the way a skin is unlocked.
#pragma once

#include <array>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor {

enum class SKIN_TYPE { NORMAL = 0, RARE = 1, EPIC = 2 };

}  // namespace Vantor

template <>
struct engine::EnumNames<Vantor::SKIN_TYPE> {
  static constexpr std::array<std::pair<Vantor::SKIN_TYPE, const char*>, 3> values{{
      {Vantor::SKIN_TYPE::NORMAL, "NORMAL"},
      {Vantor::SKIN_TYPE::RARE, "RARE"},
      {Vantor::SKIN_TYPE::EPIC, "EPIC"},
  }};
};
