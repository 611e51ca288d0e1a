// Kind of climbable surface a ReferenceENV marks.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor {

// The numbers are written out so that reordering the kinds changes none of them. A new kind also
// needs its own pair in EnumNames below.
enum class ENV_TYPE : int32_t { GROUND = 0, CELING = 1, WALL_LEFT = 2, WALL_RIGHT = 3 };

}  // namespace Vantor

namespace engine {
template <>
struct EnumNames<Vantor::ENV_TYPE> {
  using E = Vantor::ENV_TYPE;
  // The array length is fixed at 4, so it must grow with the enum.
  static constexpr std::array<std::pair<E, const char*>, 4> values{{{E::GROUND, "GROUND"},
                                                                    {E::CELING, "CELING"},
                                                                    {E::WALL_LEFT, "WALL_LEFT"},
                                                                    {E::WALL_RIGHT, "WALL_RIGHT"}}};
};
}  // namespace engine
