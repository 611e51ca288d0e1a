/*
 * Draws every random value from one shared four-word state. All helpers end in NextUInt32, so each
 * call shifts the sequence for later callers, and repeating results needs the same seed and the
 * same order of calls. State and SetState save and restore a position in the sequence.
 */
#include "core/Random.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `seed` advances on each SplitMix64 call, and different inputs give different outputs, so the
// words cannot all be zero, a state from which NextUInt32 would return 0 forever.
RandomState FromSeed(uint64_t seed) {
  RandomState s;
  uint64_t a = SplitMix64(seed);
  uint64_t b = SplitMix64(seed);
  s.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)};
  return s;
}

// `k` must be 1-31; a shift by 32 is undefined.
constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomState g_state = FromSeed(0);

}  // namespace

void Random::Seed(uint64_t seed) { g_state = FromSeed(seed); }
RandomState Random::State() { return g_state; }
void Random::SetState(const RandomState& state) { g_state = state; }

uint32_t Random::NextUInt32() {
  auto& s = g_state.words;
  // The result and `t` both need s[1] as it was before the update below.
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(static_cast<double>(NextUInt32() >> 8) / 16777215.0);
}

float Random::Range(float a, float b) {
  float v = a + (b - a) * Value();
  // Rounding in the lerp may step just past an end.
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

int Random::RangeInt(int a, int b) {
  int64_t lo = std::min(a, b);
  // Widened to 64 bits because the distance between two ints can overflow int. Only the full int
  // range gives 2^32, where any raw output fits.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(std::max(a, b)) - lo) + 1;
  if (span > UINT32_MAX) return static_cast<int>(lo + NextUInt32());
  // Lemire's multiply-and-reject: drop the few low products that would favour some values.
  uint64_t threshold = ((uint64_t{1} << 32) - span) % span;
  while (true) {
    // The high half of the product is the pick. For 1 to 6, span is 6 and threshold 4; the high
    // half is 0-5.
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * span;
    if (static_cast<uint32_t>(m) >= threshold) return static_cast<int>(lo + (m >> 32));
  }
}

Vec3 Random::InsideUnitSphere() {
  // Points in the cube are redrawn until one falls in the ball, about 52% of tries, so the number
  // of draws used varies.
  while (true) {
    // Drawn one per statement: argument evaluation order differs between compilers.
    float x = Range(-1, 1);
    float y = Range(-1, 1);
    float z = Range(-1, 1);
    Vec3 p(x, y, z);
    if (p.SqrLength() <= 1) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  while (true) {
    float x = Range(-1, 1);
    float y = Range(-1, 1);
    Vec2 p(x, y);
    if (p.SqrLength() <= 1) return p;
  }
}

}  // namespace engine
