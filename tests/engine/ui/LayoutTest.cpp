/*
 * Checks canvas scaling, anchoring, hit testing and the layout groups by comparing rectangles in
 * screen pixels, with the origin at the bottom left. Anchored rectangles follow the current screen
 * size as soon as they are read, while children of a layout group are placed by ApplyLayouts,
 * which has to run after a group's settings change. Expected values are worked out from a 540x960
 * reference resolution.
 */
#include <cmath>

#include "UiKit.h"
#include "ui/GridLayoutGroup.h"
#include "ui/HorizontalLayoutGroup.h"
#include "ui/VerticalLayoutGroup.h"

using engine::Canvas;
using engine::Input;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

namespace {

class Layout : public uitest::UiTest {};

// Takes the lower left corner and the size, with a tolerance of a hundredth of a pixel.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01) << what;
  EXPECT_NEAR(r.y, y, 0.01) << what;
  EXPECT_NEAR(r.width, w, 0.01) << what;
  EXPECT_NEAR(r.height, h, 0.01) << what;
}

TEST_F(Layout, CanvasScalesFromItsReferenceResolution) {
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {{540, 960, 0, 1},
               {540, 960, 1, 1},
               {1080, 2400, 0, 2},
               {1080, 2400, 1, 2.5f},
               {1080, 2400, 0.5f, std::sqrt(5.f)},
               {270, 480, 0.3f, 0.5f}};
  Canvas& c = MakeCanvas();
  for (const Case& k : cases) {
    // Match 0 follows width and 1 follows height. Between them the blend is geometric: 1080x2400
    // gives ratios 2 and 2.5, and a match of 0.5 gives sqrt(2 * 2.5), about 2.236, not 2.25.
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFor(k.w, k.h), k.scale, 1e-4) << k.w << "x" << k.h << " match " << k.match;
  }
  struct Fit {
    Canvas::ScreenMatchMode mode;
    int w, h;
    float scale;
  } fits[] = {{Canvas::ScreenMatchMode::Expand, 1280, 720, 0.75f},
              {Canvas::ScreenMatchMode::Expand, 1080, 2400, 2},
              {Canvas::ScreenMatchMode::Shrink, 1280, 720, 1280 / 540.f},
              {Canvas::ScreenMatchMode::Shrink, 1080, 2400, 2.5f}};
  for (const Fit& f : fits) {
    // Expand takes the smaller ratio and Shrink the larger: 1280x720 has 1280/540, about 2.37, and
    // 720/960 = 0.75.
    c.screenMatchMode = f.mode;
    EXPECT_NEAR(c.ScaleFor(f.w, f.h), f.scale, 1e-4) << f.w << "x" << f.h;
  }
  // In this mode the screen size has no effect and the factor is returned as it is.
  c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(c.ScaleFor(1080, 2400), 1.5f);
}

TEST_F(Layout, AnchoredElementsFollowTheScreen) {
  Canvas& c = MakeCanvas();
  auto& corner = Element(c.gameObject(), "Corner", {-10, 20}, {100, 50});
  // Anchor and pivot are both the bottom right, so the offset moves the element's own corner: x is
  // 540 - 10 - 100 = 430.
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 0};
  auto& bar = Element(c.gameObject(), "Bar", {0, 0}, {0, 80});
  // The anchors span the whole width, so a size of 0 across means exactly as wide as the canvas.
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};

  ExpectRect(corner.ScreenRect(), 430, 20, 100, 50, "corner at 540x960");
  ExpectRect(bar.ScreenRect(), 0, 880, 540, 80, "bar at 540x960");

  Input::SetScreenSize(1080, 2400);  // match width: 2 pixels per unit, 1200 units high
  ExpectRect(corner.ScreenRect(), 860, 40, 200, 100, "corner at 1080x2400");
  ExpectRect(bar.ScreenRect(), 0, 2240, 1080, 160, "bar at 1080x2400");
  EXPECT_NEAR(c.size().y, 1200, 1e-3);
}

TEST_F(Layout, NestedRectsAndHitTestingAtTwoScreenSizes) {
  Canvas& c = MakeCanvas();
  // Once the anchors below stretch to the full canvas, the size of -40 becomes an inset of 20
  // units on each side.
  auto& panelImg = Panel(c.gameObject(), "Panel", {0, 0}, {-40, -40});
  auto& panel = *panelImg.gameObject().GetComponent<RectTransform>();
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  auto& button = MakeButton(panel.gameObject(), "Button", {10, -10}, {200, 100});
  auto& brt = *button.gameObject().GetComponent<RectTransform>();
  brt.anchorMin = brt.anchorMax = brt.pivot = {0, 1};
  auto& iconImg = Panel(button.gameObject(), "Icon", {0, 0}, {50, 20});
  auto& icon = *iconImg.gameObject().GetComponent<RectTransform>();
  icon.transform().SetLocalScale({2, 2, 1});
  // The button's centre is (130, 880), so the icon's is (135, 880). Doubled to 100x40 it covers x
  // 85..185, y 860..900.
  icon.transform().SetLocalPosition({5, 0, 0});

  for (float f : {1.f, 2.f}) {
    Input::SetScreenSize(int(540 * f), int(960 * f));
    std::string at = "factor " + std::to_string(f);
    ExpectRect(panel.ScreenRect(), 20 * f, 20 * f, 500 * f, 920 * f, "panel " + at);
    ExpectRect(brt.ScreenRect(), 30 * f, 830 * f, 200 * f, 100 * f, "button " + at);
    ExpectRect(icon.ScreenRect(), 85 * f, 860 * f, 100 * f, 40 * f, "icon " + at);
    // The icon's own scale of 2 multiplies the canvas factor.
    EXPECT_NEAR(icon.PixelsPerUnit().x, 2 * f, 1e-5);

    auto hit = ui().HitTest(Vec2{136, 879} * f);
    // The target is the topmost graphic under the point, while the handler is found further up the
    // hierarchy and is null when nothing there takes the press.
    EXPECT_EQ(hit.target, &iconImg.gameObject()) << at;
    EXPECT_EQ(hit.handler, &button) << "the icon's press belongs to the button, " << at;
    hit = ui().HitTest(Vec2{40, 840} * f);
    EXPECT_EQ(hit.target, &button.gameObject()) << at;
    hit = ui().HitTest(Vec2{300, 100} * f);
    EXPECT_EQ(hit.target, &panelImg.gameObject()) << at;
    EXPECT_EQ(hit.handler, nullptr) << at;
    EXPECT_EQ(ui().HitTest(Vec2{5, 5} * f).target, nullptr) << "outside the panel, " << at;
    // Just past the icon's right edge lands on the button itself.
    EXPECT_EQ(ui().HitTest(Vec2{185.5f, 880} * f).target, &button.gameObject()) << at;
  }
}

TEST_F(Layout, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
  Canvas& c = MakeCanvas();
  auto& list = Element(c.gameObject(), "List", {0, 0}, {300, 400});  // rect (120,280)-(420,680)
  auto* g = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom.
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childAlignment = engine::UiAlignment::UpperCenter;
  // The group overwrites this position, so the odd offset must not show in the result.
  auto& a = Element(list.gameObject(), "A", {99, 99}, {100, 50});
  auto& b = Element(list.gameObject(), "B", {0, 0}, {200, 60});
  // An unusual pivot must not shift the child's placed rectangle.
  b.pivot = {0, 0};
  auto& hidden = Element(list.gameObject(), "Hidden", {0, 0}, {100, 1000});
  // An inactive child takes no space or spacing; its height of 1000 would otherwise spoil the
  // fitted height below.
  hidden.gameObject().SetActive(false);
  ui().ApplyLayouts();
  // Inner box: x 130..400 (270 wide), top at 680-30=650.
  ExpectRect(a.ScreenRect(), 130 + 85, 650 - 50, 100, 50, "A");
  ExpectRect(b.ScreenRect(), 130 + 35, 650 - 50 - 5 - 60, 200, 60, "B");

  g->childControlWidth = true;
  g->fitToContent = true;
  ui().ApplyLayouts();
  EXPECT_NEAR(list.Size().y, 30 + 50 + 5 + 60 + 40, 1e-3) << "fits its visible children";
  // The fitted height of 185 moves the list's top edge, so the top is read back from the list
  // instead of written as a number.
  ExpectRect(a.ScreenRect(), 130, list.ScreenRect().yMax() - 30 - 50, 270, 50, "A stretched");
}

TEST_F(Layout, HorizontalGroupSharesWidthWhenForceExpanding) {
  Canvas& c = MakeCanvas();
  auto& row = Element(c.gameObject(), "Row", {0, 0}, {320, 100});  // x 110..430, y 430..530
  auto* g = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  g->spacing = 10;
  g->childControlWidth = g->childForceExpandWidth = true;
  g->childControlHeight = true;
  g->childAlignment = engine::UiAlignment::MiddleLeft;
  std::vector<RectTransform*> kids;
  // The children start at 1x1, so their final size can only come from the group. Two gaps of 10
  // leave 300 units, 100 for each child, and a step of 110.
  for (const char* n : {"A", "B", "C"}) kids.push_back(&Element(row.gameObject(), n, {}, {1, 1}));
  ui().ApplyLayouts();
  for (int i = 0; i < 3; ++i)
    ExpectRect(kids[i]->ScreenRect(), 110 + i * 110, 430, 100, 100, kids[i]->gameObject().name);
}

TEST_F(Layout, GridFillsRowsFromTheUpperLeft) {
  Canvas& c = MakeCanvas();
  auto& grid = Element(c.gameObject(), "Grid", {0, 0}, {250, 300});  // x 145..395, top 630
  auto* g = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {70, 40};
  g->spacing = {10, 5};
  // Leaves 250 - 5 - 5 = 240 units across. Three columns need 3 * 70 + 2 * 10 = 230, while a
  // fourth would need 310.
  g->padding = {5, 5, 10, 0};
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(&Element(grid.gameObject(), "Cell", {}, {1, 1}));
  ui().ApplyLayouts();
  EXPECT_EQ(g->Columns(5), 3) << "240 inner units hold three 70-unit cells 10 apart";
  ExpectRect(kids[0]->ScreenRect(), 150, 580, 70, 40, "cell 0");
  ExpectRect(kids[2]->ScreenRect(), 310, 580, 70, 40, "cell 2");
  // The fourth cell starts the second row, one cell and one gap lower: 580 - 45 = 535.
  ExpectRect(kids[3]->ScreenRect(), 150, 535, 70, 40, "cell 3");

  g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  g->fitToContent = true;
  ui().ApplyLayouts();
  // Five cells in two columns make three rows; the bottom padding is 0, so the height is 140.
  EXPECT_NEAR(grid.Size().y, 10 + 3 * 40 + 2 * 5, 1e-3);
  // The third row's lower edge lies 3 * 40 + 2 * 5 = 130 below the top padding.
  ExpectRect(kids[4]->ScreenRect(), grid.ScreenRect().x + 5, grid.ScreenRect().yMax() - 10 - 130,
             70, 40, "cell 4 in the third row");
}

}  // namespace
