// A sprite or a plain colour filling its rectangle, optionally only partly (fill amount) for
// bars and radial timers.
#pragma once

#include <memory>
#include <string>

#include "ui/Graphic.h"
#include "ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<const Sprite> sprite;  // none: a plain colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Draws the sprite at its own aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  static void Describe(TypeBuilder<Image>& t);

  void SetFillAmount(float amount);
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
  // Loads "Img/..." from content; logs and keeps the old sprite when there is none.
  void SetSpritePath(const std::string& path);
  // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit).
  void SetNativeSize();

  // The rectangle actually drawn (after preserveAspect), in UI pixels.
  UiRect DrawRect(const UiRect& rect) const;
  // The filled outline as a fan (centre first) with matching uvs; empty when nothing shows.
  void FillShape(const UiRect& rect, std::vector<Vec2>& points, std::vector<Vec2>& uvs) const;

  void Draw(UiPainter& painter, const UiNode& node) override;
};

template <>
struct EnumNames<Image::Type> {
  static constexpr std::pair<Image::Type, const char*> values[] = {{Image::Type::Simple, "Simple"},
                                                                   {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::pair<Image::FillMethod, const char*> values[] = {
      {Image::FillMethod::Horizontal, "Horizontal"},
      {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial360, "Radial360"}};
};

}  // namespace engine
