/*
 * Tests the shapes and text pieces the UI computes, without drawing a frame. Image fills are
 * checked through the points and texture coordinates FillShape returns, by area, by the angle
 * where a radial sweep ends and by horizontal bounds. Further tests cover fitting a sprite to its
 * aspect ratio and splitting rich text into pieces, with bad tags reported through a problem
 * string.
 */
#include <SDL.h>

#include <cmath>

#include "UiKit.h"
#include "ui/TextLayout.h"

using engine::Image;
using engine::TextLayout;
using engine::UiRect;
using engine::Vec2;

namespace {

// Sums the signed areas of the triangles that share p[0]. The sign follows the winding, so callers
// take the absolute value; fewer than three points give 0.
float FanArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    Vec2 u = p[i] - p[0], v = p[i + 1] - p[0];
    a += 0.5f * (u.x * v.y - u.y * v.x);
  }
  return a;
}

// Only the sprite's size matters to the tests here.
std::shared_ptr<const engine::Sprite> Blank(int w, int h) {
  return engine::Sprite::FromSurface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), "blank");
}

class ImageShape : public uitest::UiTest {};

TEST_F(ImageShape, FillsCoverTheirShareOfTheRectangle) {
  auto& img = Panel(MakeCanvas().gameObject(), "Img", {}, {100, 100});
  img.type = Image::Type::Filled;
  UiRect r{10, 20, 200, 100};
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  } cases[] = {
      {Image::FillMethod::Radial360, 2, true, 0.25f},
      {Image::FillMethod::Radial360, 0, true, 0.6f},
      {Image::FillMethod::Radial360, 3, false, 0.1f},
      {Image::FillMethod::Radial360, 1, false, 1},
      {Image::FillMethod::Radial360, 2, true, 0.875f},
      {Image::FillMethod::Horizontal, 1, true, 0.3f},
      {Image::FillMethod::Vertical, 0, true, 0.7f},
  };
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    std::vector<Vec2> pts, uvs;
    img.FillShape(r, pts, uvs);
    SCOPED_TRACE("method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                 " amount " + std::to_string(c.amount));
    ASSERT_EQ(pts.size(), uvs.size());
    // Areas are exact shares where the sweep ends on a corner or an edge midpoint.
    if (c.method != Image::FillMethod::Radial360 || std::fmod(c.amount * 8, 1.f) == 0) {
      // An eighth of a turn from an edge midpoint to a corner covers an eighth of the area, but in
      // between the area is not proportional to the angle: 0.1 of a turn covers about 0.091.
      EXPECT_NEAR(std::abs(FanArea(pts)), c.amount * r.width * r.height, 1);
    }
    if (c.method == Image::FillMethod::Radial360 && c.amount < 1) {
      // The hand ends at the swept angle (in the sprite's own square space).
      static constexpr float kStart[4] = {270, 0, 90, 180};
      // Angles run counterclockwise from the right, with origins 0 to 3 at bottom, right, top and
      // left. Origin 0, clockwise, 0.6 gives 270 - 216 = 54 degrees.
      float want = kStart[c.origin] + (c.clockwise ? -360 : 360) * c.amount;
      // Measured in texture space because the 200x100 rectangle distorts angles: 45 degrees there
      // would appear as about 27.
      Vec2 end = uvs.back() - Vec2{0.5f, 0.5f};
      float got = std::atan2(end.y, end.x) * 180 / 3.14159265f;
      // The remainder removes whole turns: origin 3 with 0.1 wants 216 while atan2 yields -144,
      // the same direction.
      EXPECT_NEAR(std::remainder(got - want, 360.f), 0, 0.01) << "end at " << got;
    }
    for (Vec2 p : pts) {
      EXPECT_GE(p.x, r.x - 1e-3);
      EXPECT_LE(p.x, r.xMax() + 1e-3);
    }
  }
  img.fillAmount = 0;
  std::vector<Vec2> pts, uvs;
  img.FillShape(r, pts, uvs);
  EXPECT_TRUE(pts.empty());

  // From the right, a 30% horizontal fill keeps the right-hand 60 pixels.
  img.fillMethod = Image::FillMethod::Horizontal;
  img.fillOrigin = 1;
  img.fillAmount = 0.3f;
  img.FillShape(r, pts, uvs);
  // Starts far to the right, so an empty shape would fail the check below.
  float minX = 1e9f;
  for (Vec2 p : pts) minX = std::min(minX, p.x);
  EXPECT_NEAR(minX, r.xMax() - 60, 1e-3);
}

TEST_F(ImageShape, PreserveAspectCentresTheSprite) {
  auto& img = Panel(MakeCanvas().gameObject(), "Img", {}, {100, 100});
  img.sprite = Blank(16, 8);
  UiRect r{0, 0, 100, 100};
  EXPECT_EQ(img.DrawRect(r).height, 100) << "off: the whole rectangle";
  img.preserveAspect = true;
  UiRect d = img.DrawRect(r);
  EXPECT_FLOAT_EQ(d.width, 100);
  // A 16x8 sprite is twice as wide as high, so width 100 allows height 50, leaving 25 above and
  // below.
  EXPECT_FLOAT_EQ(d.height, 50);
  EXPECT_FLOAT_EQ(d.y, 25);
  img.SetNativeSize();
  EXPECT_EQ(img.GetComponent<engine::RectTransform>()->sizeDelta, Vec2(16, 8));
}

TEST(RichText, TagsBecomePiecesAndBadOnesAreNamed) {
  std::string problem;
  auto pieces =
      TextLayout::Parse("a <b>bold</b>\n<color=#00FF00>go</color> <i>x", true, "Img", problem);
  std::vector<std::string> texts;
  // Marks bold pieces with * and coloured ones with #, so text and style are compared together.
  // Words, spaces and line breaks come out as separate pieces.
  for (auto& p : pieces) texts.push_back(p.text + (p.bold ? "*" : "") + (p.hasColor ? "#" : ""));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", " ", "bold*", "\n", "go#", " ", "<i>x"}))
      << "unknown tags stay as text";
  EXPECT_TRUE(problem.empty()) << problem;

  TextLayout::Parse("<color=green>x</color>", true, "Img", problem);
  EXPECT_NE(problem.find("bad colour 'green'"), std::string::npos) << problem;
  // Cleared between calls so that each check sees only the message from its own parse.
  problem.clear();
  TextLayout::Parse("<sprite name=gem>", true, "Img", problem);
  EXPECT_NE(problem.find("no icon 'Img/gem'"), std::string::npos) << problem;
  problem.clear();
  TextLayout::Parse("<sprite=7>", true, "Img", problem);
  EXPECT_NE(problem.find("no icon 'Img/7' for <sprite=7>"), std::string::npos) << problem;
  problem.clear();
  auto lettered = TextLayout::Parse("<sprite=x>", true, "Img", problem);
  ASSERT_EQ(lettered.size(), 1u);
  EXPECT_EQ(lettered[0].text, "<sprite=x>") << "only a number names a numbered icon";
  problem.clear();
  auto plain = TextLayout::Parse("<b>x</b>", false, "Img", problem);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "<b>x</b>") << "rich text off: tags are plain text";
}

}  // namespace
