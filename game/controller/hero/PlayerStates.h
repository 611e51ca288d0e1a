// The hero's action, resting, aim-class and collider-shape states.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor::Controller {

// Numbering starts at 1, so a zeroed value matches no state.
enum class ACTION_STATE : int32_t { IDLE = 1, SEE = 2, FLY = 3, SEE_AIR = 4 };

enum class IDLE_STATE : int32_t { GROUND = 1, WALL = 2, CELING = 3, AIR = 4, TURN_BACK = 5 };

enum class ROTATE_STATE : int32_t { HORIZONTAL = 1, DIAGOL = 2, TOP = 3, DOWN = 4 };

// Unlike the enums above this one starts at 0, so a zeroed value means NORMAL.
enum class COLLIDER_TYPE : int32_t {
  NORMAL = 0,
  ATTACK_1 = 1,
  ATTACK_2 = 2,
  ATTACK_3 = 3,
  AIR = 4
};

}  // namespace Vantor::Controller

namespace engine {
// Gives the resting states their text names. A new state needs its own row and a larger array
// size: a row too many does not compile, but a row too few leaves an entry with a null name.
template <>
struct EnumNames<Vantor::Controller::IDLE_STATE> {
  using E = Vantor::Controller::IDLE_STATE;
  static constexpr std::array<std::pair<E, const char*>, 5> values{{{E::GROUND, "GROUND"},
                                                                    {E::WALL, "WALL"},
                                                                    {E::CELING, "CELING"},
                                                                    {E::AIR, "AIR"},
                                                                    {E::TURN_BACK, "TURN_BACK"}}};
};
}  // namespace engine
