/*
 * Provides stateless helpers that turn numbers into display text, add to a coin balance, copy
 * template objects and choose a drawable texture format. Both coin formatters build their digit
 * groups in one shared function that takes only unsigned values, so each caller deals with the
 * sign first. Out-of-range input is clamped or replaced by a default instead of being reported.
 */
#include "ui/MyUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/TextForm.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace Vantor::UI {

namespace {

std::string Grouped(uint64_t magnitude, const std::string& separator) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where the digits left are a multiple of three: "1234567" gets one at i =
    // 1 (6 left) and at i = 4 (3 left). The i > 0 test keeps "123456" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Unsigned, so the most negative value has a magnitude too.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// A NaN component fails the comparison and so counts as not given. A deliberate zero scale does
// too, and becomes one.
bool Given(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z >= 1e-10f; }

}  // namespace

int MyUtils::SumMoney(int balance, int amount) {
  // Widened before adding, because an int sum could overflow before the clamp sees it.
  const int64_t sum = int64_t{balance} + amount;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string MyUtils::formatMoney(long money, const std::string& charSeparation) {
  const std::string text = Grouped(Magnitude(money), charSeparation);
  return money < 0 ? "-" + text : text;
}

std::string MyUtils::ConvertIntergerToCoinString(int value) {
  // Negative values also leave here, ungrouped (-5000 gives "-5000"), so the cast below sees only
  // positive ones.
  if (value < 1000) return std::to_string(value);
  return Grouped(static_cast<uint64_t>(value), ".");
}

std::string MyUtils::ConvertFloatToTimeString(float _floatValue) {
  // Clamped so that a huge or non-finite value cannot overflow the integer seconds.
  constexpr double kMaxSeconds = 1e15;
  // NaN is tested by itself because fmin would return the other operand and show the largest time.
  // For example, 59.9 becomes 59, then 60, and reads "01:00".
  const double truncated = std::isnan(_floatValue) ? 0.0 : std::trunc(double{_floatValue});
  const int64_t total =
      static_cast<int64_t>(std::fmax(-kMaxSeconds, std::fmin(kMaxSeconds, truncated))) + 1;
  if (total <= 0) return "00:00";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(total / 60),
                static_cast<long long>(total % 60));
  return buffer;
}

std::string MyUtils::formatNumberRound(float number) {
  const double value = number;
  // A float this large is already a whole number, so rounding to hundredths could not change it.
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return engine::FormatDouble(value);
  // nearbyint rounds half to even in the default rounding mode.
  return engine::FormatDouble(std::nearbyint(value * 100.0) / 100.0);
}

engine::GameObject* MyUtils::createGO(const engine::GameObject* templ, engine::Transform* parent,
                                      engine::Vec3 localScale, engine::Vec3 localPos,
                                      engine::Vec3 localEuler) {
  if (!templ) return nullptr;
  engine::GameObject& copy = engine::World::Current().Instantiate(*templ, parent);
  engine::Transform& t = copy.transform();
  t.SetLocalScale(Given(localScale) ? localScale : engine::Vec3{1, 1, 1});
  t.SetLocalPosition(Given(localPos) ? localPos : engine::Vec3{});
  t.SetLocalEulerAngles(Given(localEuler) ? localEuler : engine::Vec3{});
  return &copy;
}

engine::RenderTextureFormat MyUtils::GetRenderTextureFormat() {
  return GetRenderTextureFormat(&engine::RenderTexture::SupportsFormat);
}

engine::RenderTextureFormat MyUtils::GetRenderTextureFormat(
    bool (*supports)(engine::RenderTextureFormat)) {
  using F = engine::RenderTextureFormat;
  // The wished-for order, less the 16-bit-per-channel and packed-float layouts, which the
  // engine has no format for.
  constexpr F kPreferred[] = {F::ARGB32, F::ARGBHalf, F::RGB565, F::ARGBFloat};
  for (F f : kPreferred)
    if (supports(f)) return f;
  return F::ARGB32;
}

}  // namespace Vantor::UI
