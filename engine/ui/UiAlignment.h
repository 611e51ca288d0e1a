// Nine-way alignment of text in its rectangle and of children in a layout group.
#pragma once

#include <utility>

#include "math/Vec.h"
#include "scene/FieldCodec.h"

namespace engine {

enum class UiAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// x: 0 left .. 1 right; y: 0 top .. 1 bottom (distance from the top edge).
inline Vec2 AlignmentFractions(UiAlignment a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

template <>
struct EnumNames<UiAlignment> {
  static constexpr std::pair<UiAlignment, const char*> values[] = {
      {UiAlignment::UpperLeft, "UpperLeft"},       {UiAlignment::UpperCenter, "UpperCenter"},
      {UiAlignment::UpperRight, "UpperRight"},     {UiAlignment::MiddleLeft, "MiddleLeft"},
      {UiAlignment::MiddleCenter, "MiddleCenter"}, {UiAlignment::MiddleRight, "MiddleRight"},
      {UiAlignment::LowerLeft, "LowerLeft"},       {UiAlignment::LowerCenter, "LowerCenter"},
      {UiAlignment::LowerRight, "LowerRight"}};
};

}  // namespace engine
