// The kinds of short-lived effect the effect pool hands out, stored as 32-bit integers.
#pragma once

#include <cstdint>
#include <utility>

#include "scene/FieldCodec.h"

namespace Vantor {

enum class POOL_TYPE : int32_t {
  DYNAMIC = 0,
  EXPLOSION = 1,
  AXE = 2,
  FX_BLOOD = 3,
  FX_WEB = 4,
  FX_HIT = 5,
  CASH = 6,
  FX_GET_MONEY = 7,
  FX_HIT_XMAS = 8,
  FX_CANDY = 9,
  GOLBIN_BOMB = 10,
  FX_SOUND_WAVE = 11,
};

}  // namespace Vantor

namespace engine {

// Content may name a pool type or give its number.
template <>
struct EnumNames<Vantor::POOL_TYPE> {
  using T = Vantor::POOL_TYPE;
  static constexpr std::pair<T, const char*> values[] = {
      {T::DYNAMIC, "DYNAMIC"},
      {T::EXPLOSION, "EXPLOSION"},
      {T::AXE, "AXE"},
      {T::FX_BLOOD, "FX_BLOOD"},
      {T::FX_WEB, "FX_WEB"},
      {T::FX_HIT, "FX_HIT"},
      {T::CASH, "CASH"},
      {T::FX_GET_MONEY, "FX_GET_MONEY"},
      {T::FX_HIT_XMAS, "FX_HIT_XMAS"},
      {T::FX_CANDY, "FX_CANDY"},
      {T::GOLBIN_BOMB, "GOLBIN_BOMB"},
      {T::FX_SOUND_WAVE, "FX_SOUND_WAVE"},
  };
};

}  // namespace engine
