// Which way a moving platform's path runs; the ends decide the movement, this only names it.
#pragma once

#include "scene/FieldCodec.h"

namespace Vantor::Stealth {
enum class DIRECTION { HORIZONTAL = 0, VERTICAL = 1 };
}

namespace engine {
template <>
struct EnumNames<Vantor::Stealth::DIRECTION> {
  using D = Vantor::Stealth::DIRECTION;
  static constexpr std::pair<D, const char*> values[] = {{D::HORIZONTAL, "HORIZONTAL"},
                                                         {D::VERTICAL, "VERTICAL"}};
};
}  // namespace engine
