// Rich text broken into lines: words, spaces and breaks, <color=#RRGGBB(AA)>…</color>,
// <b>…</b> (the font's "-Bold" face) and <sprite name=X> icons, wrapped to a width.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "math/Color.h"
#include "ui/Sprite.h"

namespace engine {

class UiFonts;

class TextLayout {
 public:
  struct Piece {
    enum class Kind { Word, Space, Newline, Icon } kind = Kind::Word;
    std::string text;
    bool hasColor = false;  // a <color> tag's colour instead of the label's
    Color color;
    bool bold = false;
    std::shared_ptr<const Sprite> sprite;
  };
  struct Run {
    std::string text;  // empty for an icon
    std::string font;
    bool hasColor = false;
    Color color;
    std::shared_ptr<const Sprite> sprite;
    float x = 0, width = 0, height = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0;
  };
  struct Result {
    std::vector<Line> lines;
    int pixelSize = 0;
    float lineHeight = 0;
    float width = 0, height = 0;
    bool fits = true;  // no word wider than the box and the lines within its height
  };

  // Without `rich`, tags are plain text. Icons load from "<spriteFolder>/<name>"; a missing
  // one is named in `problem` and left out.
  static std::vector<Piece> Parse(std::string_view text, bool rich, const std::string& spriteFolder,
                                  std::string& problem);
  // Lays pieces out in `font` at `pixelSize`; wraps at `maxWidth` pixels when `wrap`.
  // `fits` compares with `maxWidth`×`maxHeight`.
  static Result Arrange(const std::vector<Piece>& pieces, UiFonts& fonts, const std::string& font,
                        int pixelSize, float lineSpacing, float maxWidth, float maxHeight,
                        bool wrap);
};

}  // namespace engine
