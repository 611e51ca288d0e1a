// The one process-wide random source for gameplay: xoshiro128**, the same on every platform.
#pragma once

#include <array>
#include <cstdint>

#include "math/Vec.h"

namespace engine {

struct RandomState {
  std::array<uint32_t, 4> words{};
  bool operator==(const RandomState&) const = default;
};

class Random {
 public:
  // Restarts the sequence; the process starts as if Seed(0) had been called.
  static void Seed(uint64_t seed);
  static RandomState State();
  static void SetState(const RandomState& state);

  // The next raw 32-bit output.
  static uint32_t NextUInt32();
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform between a and b, both included; a > b is fine.
  static float Range(float a, float b);
  // Uniform integer between a and b, both included, without modulo bias; a > b is fine.
  static int RangeInt(int a, int b);
  // Uniform in the ball of radius 1.
  static Vec3 InsideUnitSphere();
  // Uniform in the disc of radius 1.
  static Vec2 InsideUnitCircle();
};

}  // namespace engine
