/*
 * Turns a string into positioned lines in two stages. Parse splits it into words, spaces, newlines
 * and icons, each with the style in force at that point; Arrange breaks these into lines and joins
 * neighbours of equal style into runs. Parsing does not depend on size, so one parsed list can be
 * arranged at several sizes, as the best-fit search does. Problems in tags are handed back as a
 * message, not logged here.
 */
#include "ui/TextLayout.h"

#include <SDL_ttf.h>

#include <cmath>

#include "scene/Resources.h"
#include "ui/UiFonts.h"

namespace engine {

namespace {

// Styles open at the current character: the last colour applies and closing it restores the one
// before. Bold is a depth, so nested tags need as many closings.
struct Style {
  std::vector<Color> colors;
  int bold = 0;
};

// Handles the tag at `text[0] == '<'`; returns its length, or 0 when it is not one we know.
size_t ReadTag(std::string_view text, Style& style, std::vector<TextLayout::Piece>& out,
               const std::string& spriteFolder, std::string& problem) {
  size_t close = text.find('>');
  // An unclosed '<' is ordinary text.
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(1, close - 1);
  if (tag == "b") {
    ++style.bold;
  } else if (tag == "/b") {
    if (style.bold > 0) --style.bold;
  } else if (tag == "/color") {
    if (!style.colors.empty()) style.colors.pop_back();
  } else if (tag.starts_with("color=")) {
    std::string value(tag.substr(6));
    if (value.size() > 1 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    Color c;
    if (!Color::FromHex(value.c_str(), c)) {
      problem = "bad colour '" + value + "' in a <color> tag";
      // The bad tag is not consumed, so it shows up literally in the label.
      return 0;
    }
    style.colors.push_back(c);
  } else if (tag.starts_with("sprite name=") || tag.starts_with("sprite=")) {
    // <sprite=N> is the folder's icon numbered N, a file named by its number.
    const bool numbered = tag.starts_with("sprite=");
    std::string name(tag.substr(numbered ? 7 : 12));
    if (name.size() > 1 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    // With the folder "Img", <sprite=12> looks for "Img/12", while <sprite=coin> stays visible as
    // text.
    if (numbered && (name.empty() || name.find_first_not_of("0123456789") != std::string::npos))
      return 0;
    std::string path = spriteFolder + "/" + name;
    std::string error;
    std::shared_ptr<const Sprite> s;
    // The name comes from the text itself, so the path is checked before anything is loaded. A
    // rejected path and a missing file give the same problem message.
    if (Resources::IsSafePath(path, error) && Resources::Exists(path, {".png"}))
      s = Resources::Load<Sprite>(path);
    if (!s) {
      // Unlike a bad colour, this tag is still consumed, so nothing is drawn in its place.
      problem = "no icon '" + path + "' for <" + std::string(tag) + ">";
    } else {
      TextLayout::Piece p;
      p.kind = TextLayout::Piece::Kind::Icon;
      p.sprite = std::move(s);
      out.push_back(std::move(p));
    }
  } else {
    return 0;
  }
  return close + 1;
}

}  // namespace

std::vector<TextLayout::Piece> TextLayout::Parse(std::string_view text, bool rich,
                                                 const std::string& spriteFolder,
                                                 std::string& problem) {
  std::vector<Piece> out;
  Style style;
  auto append = [&](Piece::Kind kind, char ch) {
    bool hasColor = !style.colors.empty();
    Color c = hasColor ? style.colors.back() : Color{};
    bool bold = style.bold > 0;
    // Characters of one kind and style grow a single piece, so "aa bb" gives a word, a space and a
    // word. Newlines are never joined, which preserves blank lines.
    if (!out.empty() && out.back().kind == kind && kind != Piece::Kind::Newline &&
        out.back().hasColor == hasColor && out.back().color == c && out.back().bold == bold) {
      out.back().text += ch;
      return;
    }
    Piece p;
    p.kind = kind;
    p.text = std::string(1, ch);
    p.hasColor = hasColor;
    p.color = c;
    p.bold = bold;
    out.push_back(std::move(p));
  };
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    if (rich && ch == '<') {
      if (size_t n = ReadTag(text.substr(i), style, out, spriteFolder, problem)) {
        i += n;
        continue;
      }
    }
    // Going byte by byte is fine for UTF-8, because bytes of a multi-byte character never equal
    // these ASCII ones and so stay together in a word.
    if (ch == '\n')
      append(Piece::Kind::Newline, ch);
    else if (ch == ' ' || ch == '\t')
      append(Piece::Kind::Space, ' ');
    else
      append(Piece::Kind::Word, ch);
    ++i;
  }
  return out;
}

TextLayout::Result TextLayout::Arrange(const std::vector<Piece>& pieces, UiFonts& fonts,
                                       const std::string& font, int pixelSize, float lineSpacing,
                                       float maxWidth, float maxHeight, bool wrap) {
  Result r;
  r.pixelSize = pixelSize;
  std::string boldName = font + "-Bold";
  TTF_Font* regular = fonts.Get(font, pixelSize);
  if (!regular) {
    // Without the regular face the result has no lines and does not fit.
    r.fits = false;
    return r;
  }
  auto faceOf = [&](bool bold) -> std::pair<TTF_Font*, const std::string*> {
    if (bold)
      if (TTF_Font* b = fonts.Get(boldName, pixelSize)) return {b, &boldName};
    // A missing bold face falls back to the regular one.
    return {regular, &font};
  };
  int fontHeight = TTF_FontHeight(regular);
  r.lineHeight = TTF_FontLineSkip(regular) * lineSpacing;
  auto measure = [&](const Piece& p) -> float {
    if (p.kind == Piece::Kind::Icon) {
      int h = p.sprite->height();
      // Icons are scaled to the font height: 64x32 at height 20 becomes 40 wide.
      return h > 0 ? float(fontHeight) * p.sprite->width() / h : 0;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(faceOf(p.bold).first, p.text.c_str(), &w, &h);
    return float(w);
  };

  // Greedy wrap over pieces; spaces that end up at a line break are dropped.
  std::vector<std::vector<const Piece*>> lines(1);
  float x = 0;
  for (const Piece& p : pieces) {
    if (p.kind == Piece::Kind::Newline) {
      lines.emplace_back();
      x = 0;
      continue;
    }
    // Spaces at the start of any line but the first are skipped, including those after an explicit
    // newline.
    if (p.kind == Piece::Kind::Space && lines.back().empty() && lines.size() > 1 && wrap) continue;
    float w = measure(p);
    // With maxWidth 100, a word of 60, a space of 10 and a word of 50 break before the second
    // word. Requiring x > 0 leaves an overlong word on its own line instead of adding empty ones.
    if (wrap && p.kind != Piece::Kind::Space && x > 0 && x + w > maxWidth) {
      while (!lines.back().empty() && lines.back().back()->kind == Piece::Kind::Space)
        lines.back().pop_back();
      lines.emplace_back();
      x = 0;
    }
    lines.back().push_back(&p);
    x += w;
  }

  for (auto& pl : lines) {
    Line line;
    for (const Piece* p : pl) {
      auto [face, name] = faceOf(p->bold);
      bool icon = p->kind == Piece::Kind::Icon;
      // The kind is not compared, so words and the spaces between them end up in one run. Bold
      // text that fell back to the regular face joins too, as the font names match.
      bool merge = !icon && !line.runs.empty() && !line.runs.back().sprite &&
                   line.runs.back().font == *name && line.runs.back().hasColor == p->hasColor &&
                   line.runs.back().color == p->color;
      if (!merge) {
        Run run;
        run.font = *name;
        run.hasColor = p->hasColor;
        run.color = p->color;
        run.sprite = p->sprite;
        run.x = line.width;
        line.runs.push_back(std::move(run));
      }
      Run& run = line.runs.back();
      if (icon) {
        run.width = measure(*p);
        run.height = float(fontHeight);
      } else {
        run.text += p->text;
        int w = 0, h = 0;
        // The whole run is measured again after each addition, because kerning and rounding can
        // make it differ from the sum of its pieces. The line width is therefore reset from the
        // run, not added to.
        TTF_SizeUTF8(face, run.text.c_str(), &w, &h);
        run.width = float(w);
        run.height = float(h);
      }
      line.width = run.x + run.width;
    }
    r.width = std::max(r.width, line.width);
    r.lines.push_back(std::move(line));
  }
  // The last line counts its font height, not the line skip: three lines with skip 28 and height
  // 24 take 2 * 28 + 24 = 80.
  r.height = r.lines.empty() ? 0 : r.lineHeight * (r.lines.size() - 1) + float(fontHeight);
  // Half a pixel of tolerance absorbs rounding. A single word wider than the box also fails here,
  // which makes best fit shrink the text.
  if (r.height > maxHeight + 0.5f || r.width > maxWidth + 0.5f) r.fits = false;
  return r;
}

}  // namespace engine
