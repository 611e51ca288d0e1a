// Static text and object helpers shared by the screens: coin sums, money and time formats,
// rounding, copying a template into place, and the render-texture format to draw into.
#pragma once

#include <string>

#include "math/Vec.h"
#include "render/RenderTexture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vantor::UI {

class MyUtils {
 public:
  MyUtils() = delete;

  // A coin balance plus an amount, held at the ends of int instead of wrapping: a full purse
  // stays full, it never turns negative.
  static int SumMoney(int balance, int amount);

  // The absolute value with `charSeparation` before every group of three digits from the
  // right, "-" in front when negative (1234567 and "," give "1,234,567").
  static std::string formatMoney(long money, const std::string& charSeparation);
  // Below 1000 plain decimal; otherwise groups of three joined by "." (1234567: "1.234.567").
  static std::string ConvertIntergerToCoinString(int value);
  // "MM:SS" of the value truncated toward zero plus one second; "00:00" when that is not
  // positive. Minutes are not wrapped into hours.
  static std::string ConvertFloatToTimeString(float _floatValue);
  // Rounded to 2 decimals, a midpoint to even, in the shortest text that reads back.
  static std::string formatNumberRound(float number);

  // A copy of `templ` under `parent` placed by the given local values; a vector of squared
  // length below 1e-10 counts as not given (scale one, position and angles zero). Null for a
  // missing template.
  static engine::GameObject* createGO(const engine::GameObject* templ, engine::Transform* parent,
                                      engine::Vec3 localScale, engine::Vec3 localPos,
                                      engine::Vec3 localEuler);

  // The first format this device can draw into, in order of preference; the engine's default
  // when none is.
  static engine::RenderTextureFormat GetRenderTextureFormat();
  // The same choice over a given support test.
  static engine::RenderTextureFormat GetRenderTextureFormat(
      bool (*supports)(engine::RenderTextureFormat));
};

}  // namespace Vantor::UI
