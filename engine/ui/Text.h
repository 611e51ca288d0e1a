// A text label drawn with SDL2_ttf: alignment, colour, size (optionally shrunk to fit) and
// rich-text tags (see TextLayout), including <sprite name=X> icons.
#pragma once

#include <string>

#include "ui/Graphic.h"
#include "ui/TextLayout.h"
#include "ui/UiAlignment.h"

namespace engine {

class UiFonts;

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 24;  // canvas units
  UiAlignment alignment = UiAlignment::MiddleCenter;
  bool wrap = true;
  bool richText = true;
  // Shrinks the size (down to minFontSize) until the text fits its rectangle.
  bool bestFit = false;
  float minFontSize = 10;
  float lineSpacing = 1;
  std::string spriteFolder = "Img";

  Text() { raycastTarget = false; }
  static void Describe(TypeBuilder<Text>& t);

  void SetText(const std::string& value) { text = value; }

  // The lines as they would be drawn in `rect` at `ppu` pixels per unit (cached).
  const TextLayout::Result& Arrange(UiFonts& fonts, const UiRect& rect, float ppu);
  void Draw(UiPainter& painter, const UiNode& node) override;

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0, minPixelSize = 0;
    float width = 0, height = 0, lineSpacing = 0;
    bool wrap = false, rich = false, bestFit = false;
    std::string spriteFolder;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool cached_ = false;
  TextLayout::Result layout_;
  std::string lastProblem_;
};

}  // namespace engine
