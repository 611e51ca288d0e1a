/*
 * Lays out a label once per distinct set of inputs and draws the stored result each frame. Draw
 * asks Arrange for lines in the node's rectangle, then positions them by alignment and applies
 * colours. Colour and alignment are left out of the cache key because only Draw uses them.
 */
#include "ui/Text.h"

#include <cmath>

#include "core/Log.h"
#include "scene/GameObject.h"
#include "ui/UiPainter.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("spriteFolder", &Text::spriteFolder)
      .Method("SetText", &Text::SetText);
}

// Sizes are keyed in whole pixels: fontSize 24 at 1.5 pixels per unit becomes 36. The returned
// reference points at the cache, so the next call may overwrite it.
const TextLayout::Result& Text::Arrange(UiFonts& fonts, const UiRect& rect, float ppu) {
  Key k{text,
        font,
        std::max(1, int(std::lround(fontSize * ppu))),
        std::max(1, int(std::lround(minFontSize * ppu))),
        rect.width,
        rect.height,
        lineSpacing,
        wrap,
        richText,
        bestFit,
        spriteFolder};
  if (cached_ && k == key_) return layout_;
  std::string problem;
  auto pieces = TextLayout::Parse(text, richText, spriteFolder, problem);
  // The same problem is logged once, not on every new layout; a text without problems resets this.
  if (!problem.empty() && problem != lastProblem_)
    Log::Error("Text '" + gameObject().name + "': " + problem);
  lastProblem_ = problem;
  auto arrange = [&](int size) {
    return TextLayout::Arrange(pieces, fonts, font, size, lineSpacing, rect.width, rect.height,
                               wrap);
  };
  layout_ = arrange(k.pixelSize);
  if (bestFit && !layout_.fits && k.minPixelSize < k.pixelSize) {
    // Largest size that fits, by bisection; the minimum when none does.
    int lo = k.minPixelSize, hi = k.pixelSize - 1;
    TextLayout::Result best = arrange(lo);
    if (best.fits) {
      while (lo < hi) {
        // Rounding up is needed for the loop to end: with lo = 10 and hi = 11, rounding down would
        // retry 10 forever. `best` stays the layout for `lo`.
        int mid = (lo + hi + 1) / 2;
        TextLayout::Result r = arrange(mid);
        if (r.fits) {
          lo = mid;
          best = std::move(r);
        } else {
          hi = mid - 1;
        }
      }
    }
    layout_ = std::move(best);
  }
  key_ = std::move(k);
  cached_ = true;
  return layout_;
}

void Text::Draw(UiPainter& painter, const UiNode& node) {
  if (text.empty()) return;
  const TextLayout::Result& r = Arrange(painter.fonts(), node.screen, node.ppu.y);
  Color base = DrawColor(node);
  Vec2 f = AlignmentFractions(alignment);
  const UiRect& box = node.screen;
  // y grows upwards, so a fraction of 0 puts the block at the top. A box of 100 with text 40 high
  // and fraction 0.5 starts 30 below its top.
  float top = box.yMax() - (box.height - r.height) * f.y;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const TextLayout::Line& line = r.lines[i];
    float lineTop = top - r.lineHeight * i;
    float left = box.x + (box.width - line.width) * f.x;
    for (const TextLayout::Run& run : line.runs) {
      Color c = base;
      // A tag's colour replaces the label's, but the label's alpha still applies, so fading covers
      // tagged text and icons too.
      if (run.hasColor) c = {run.color.r, run.color.g, run.color.b, run.color.a * base.a};
      if (run.sprite) {
        UiRect icon{left + run.x, lineTop - run.height, run.width, run.height};
        painter.DrawSprite(run.sprite.get(), icon, {0, 0, 1, 1}, {1, 1, 1, base.a});
      } else {
        painter.DrawText(run.font, r.pixelSize, run.text, {left + run.x, lineTop}, c);
      }
    }
  }
}

ENGINE_COMPONENT(Text)

}  // namespace engine
