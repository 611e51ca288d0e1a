// Kind of foot soldier; only SWORD, DYNAMIC and BOX attack on their timer.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor::Controller {

enum class ENEMY_TYPE : int32_t { NO_WEAPON = 0, SWORD = 1, DYNAMIC = 2, BOX = 3, SHIELD = 4 };

}  // namespace Vantor::Controller

namespace engine {
template <>
struct EnumNames<Vantor::Controller::ENEMY_TYPE> {
  using E = Vantor::Controller::ENEMY_TYPE;
  static constexpr std::array<std::pair<E, const char*>, 5> values{{{E::NO_WEAPON, "NO_WEAPON"},
                                                                    {E::SWORD, "SWORD"},
                                                                    {E::DYNAMIC, "DYNAMIC"},
                                                                    {E::BOX, "BOX"},
                                                                    {E::SHIELD, "SHIELD"}}};
};
}  // namespace engine
