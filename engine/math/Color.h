// Linear RGBA colour, components in [0, 1].
#pragma once

#include <cstdint>

namespace engine {

// Four independent floats, opaque white by default, whose operators work per component without
// clamping, so results can leave [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is scaled too: opaque white * 0.5 is half transparent as well as grey.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    // Keeps the blend from running past either end: t = 1.5 counts as 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // y - x may hold negative components, which works only because the operators do not clamp.
    return x + (y - x) * t;
  }
  // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves `out` alone on anything else.
  static bool FromHex(const char* text, Color& out);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Differs from Black() only in its zero alpha.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace engine
