/*
 * Checks what the UI draws by reading pixels back from a software render target, and how text is
 * arranged in its box. The fixture saves a small coin PNG in a temporary directory, points the
 * resource roots at it and makes a 540x960 target. The drawing tests then build a canvas, run a
 * frame and only after that probe pixels, turning UI points (y up) into target rows (y down). The
 * text-fitting test calls the arrangement directly, and the missing-font test listens to the log.
 * The resource roots and the log observer are shared between tests, so both are reset after use.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "UiKit.h"
#include "core/Log.h"
#include "render/RenderSystem.h"
#include "scene/Resources.h"
#include "support/TempDir.h"
#include "ui/CanvasGroup.h"
#include "ui/RectMask.h"
#include "ui/Text.h"
#include "ui/UiFonts.h"

using engine::Color;
using engine::Image;
using engine::Resources;
using engine::Vec2;

namespace {

// RGBA32 keeps the bytes in R, G, B, A order whatever the machine's byte order.
SDL_Color ReadPixel(SDL_Renderer* r, int x, int yDown) {
  Uint8 px[4] = {};
  SDL_Rect at{x, yDown, 1, 1};
  // The pitch is 4 bytes because the buffer holds a single row of one pixel.
  SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0], px[1], px[2], px[3]};
}

class Drawing : public uitest::UiTest {
 public:
  void SetUp() override {
    // The base goes first, since the world it prepares is needed for the render target below.
    UiTest::SetUp();
    // A 16x16 orange coin with a transparent corner, as a content PNG.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 160, 0, 255));
    SDL_Rect corner{0, 0, 4, 4};
    // SDL_FillRect writes the value without blending, so the corner really gets alpha 0 instead of
    // keeping the orange.
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    std::filesystem::create_directories(dir.path() / "Img");
    ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "Img/coin.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    Resources::SetRoots({dir.path()});
    std::string error;
    ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(540, 960, error)) << error;
  }
  void TearDown() override {
    // The roots are static and would carry the temporary directory over into the next test.
    Resources::SetRoots({"content"});
    UiTest::TearDown();
  }

  // The drawn pixel at UI point (x, y), y up.
  SDL_Color Pixel(int x, int y) {
    SDL_Renderer* r = engine::RenderSystem::Of(world).renderer();
    // Row 0 is the top of the target, so y 0 reads row 959 and y 880 reads row 79.
    return ReadPixel(r, x, 960 - 1 - y);
  }
  // Compares each channel with its own tolerance, which absorbs rounding in blending; alpha is
  // ignored. The channels are promoted to int, so a negative difference does not wrap.
  static bool Near(SDL_Color c, int r, int g, int b, int tol = 6) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
  }
  // Destroyed with the fixture, after TearDown has already moved the resource roots elsewhere.
  testsupport::TempDir dir;
};

// Prints channels as numbers; streaming a Uint8 directly would print a character.
std::string Str(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST_F(Drawing, PanelWithTextFillsAndIcon) {
  if (!engine::UiFonts::Locate(engine::UiFonts::kDefaultFont))
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  auto& canvas = MakeCanvas();
  auto& panel = Panel(canvas.gameObject(), "Panel", {0, 0}, {400, 300});  // x 70..470, y 330..630
  panel.color = {0.125f, 0.19f, 0.25f, 1};
  auto& title = Element(panel.gameObject(), "Title", {0, -20}, {380, 60});
  // Hung from the panel's top centre: the top is at 630 - 20 = 610, so the box covers x 80..460, y
  // 550..610.
  title.anchorMin = title.anchorMax = title.pivot = {0.5f, 1};
  auto* text = title.gameObject().AddComponent<engine::Text>();
  text->text = "<b>Coins</b> <sprite name=coin> <color=#FF4040>120</color>";
  text->fontSize = 36;
  text->color = Color::White();

  auto& barBack =
      Panel(panel.gameObject(), "BarBack", {0, 0}, {300, 30});  // x 120..420, y 465..495
  barBack.color = {0.3f, 0.3f, 0.3f, 1};
  auto& bar = Panel(barBack.gameObject(), "Bar", {0, 0}, {300, 30});
  bar.color = Color::Green();
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  // Half of 300 units leaves green on x 120..270 and the grey BarBack showing on 270..420.
  bar.fillAmount = 0.5f;

  auto& dial = Panel(panel.gameObject(), "Dial", {0, -100}, {80, 80});  // centre (270, 380)
  dial.color = Color::Yellow();
  dial.type = Image::Type::Filled;
  dial.fillMethod = Image::FillMethod::Radial360;
  dial.fillOrigin = 2;
  // With origin 2 the sweep starts at the top, so a quarter covers x 270..310, y 380..420 only.
  // The three probes around the centre hit that quarter and the ones on either side of it.
  dial.fillAmount = 0.25f;

  auto& faded = Panel(panel.gameObject(), "Faded", {170, -120}, {40, 40});  // centre (440, 360)
  faded.color = Color::White();
  // Half white over the panel gives about (255 + 32) / 2 = 143 for red, and likewise 151 and 159.
  faded.gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;

  auto& icon = Panel(canvas.gameObject(), "Coin", {-200, 400}, {32, 32});  // centre (70, 880)
  icon.SetSpritePath("Img/coin");
  // Shrinks the 32x32 element to the sprite's 16x16, so it covers x 62..78, y 872..888 and the
  // transparent corner x 62..66, y 884..888.
  icon.SetNativeSize();
  icon.color = Color::White();

  world.Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(engine::RenderSystem::Of(world).SaveFrame("/tmp/ui_panel.png", error)) << error;

  EXPECT_TRUE(Near(Pixel(90, 350), 32, 48, 64)) << "panel: " << Str(Pixel(90, 350));
  EXPECT_TRUE(Near(Pixel(150, 480), 0, 255, 0)) << "filled half: " << Str(Pixel(150, 480));
  EXPECT_TRUE(Near(Pixel(390, 480), 77, 77, 77)) << "empty half: " << Str(Pixel(390, 480));
  EXPECT_TRUE(Near(Pixel(290, 400), 255, 235, 4)) << "radial quarter from the top, clockwise";
  EXPECT_TRUE(Near(Pixel(250, 400), 32, 48, 64)) << "left of the top: " << Str(Pixel(250, 400));
  EXPECT_TRUE(Near(Pixel(290, 360), 32, 48, 64)) << "below the right: " << Str(Pixel(290, 360));
  EXPECT_TRUE(Near(Pixel(440, 360), 143, 151, 159)) << "half alpha: " << Str(Pixel(440, 360));
  EXPECT_TRUE(Near(Pixel(70, 880), 255, 160, 0)) << "sprite: " << Str(Pixel(70, 880));
  EXPECT_TRUE(Near(Pixel(63, 886), 0, 0, 0)) << "its transparent top-left corner shows through";
  EXPECT_TRUE(Near(Pixel(63, 873), 255, 160, 0)) << "the bottom-left is opaque";

  // The title line: white glyphs, red digits and the orange icon all appear in its box.
  int white = 0, red = 0, orange = 0;
  // Scans exactly the title's box. Colours are counted instead of probed at fixed points, so the
  // test doesn't depend on where each glyph falls.
  for (int y = 550; y < 610; ++y)
    for (int x = 80; x < 460; ++x) {
      SDL_Color c = Pixel(x, y);
      white += Near(c, 255, 255, 255, 30);
      red += Near(c, 255, 64, 64, 30);
      orange += Near(c, 255, 160, 0, 10);
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(red, 50);
  EXPECT_GT(orange, 100);

  // A new target (possibly at the old renderer's address) gets textures of its own.
  ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(540, 960, error)) << error;
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Near(Pixel(70, 880), 255, 160, 0)) << "sprite again: " << Str(Pixel(70, 880));
}

TEST_F(Drawing, UiPixelsMapOntoALargerTarget) {
  // A high-DPI window: the pointer's screen is 540x960, the picture twice that.
  std::string error;
  // Replaces the 540x960 target made in SetUp; the UI's screen size is left alone.
  ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(1080, 1920, error)) << error;
  auto& panel = Panel(MakeCanvas().gameObject(), "Panel", {0, 0}, {400, 300});  // y 330..630
  panel.color = Color::Red();
  world.Frame(1.0 / 60);
  SDL_Renderer* r = engine::RenderSystem::Of(world).renderer();
  // Uses ReadPixel directly because Pixel flips y for a target 960 rows high.
  auto red = [&](int x, int y) {  // target pixels, y down
    SDL_Color c = ReadPixel(r, x, y);
    return c.r > 200 && c.g < 50;
  };
  // UI point (x, y) lands at (2x, 1920 - 2y), so the panel covers columns 140..940 and rows
  // 660..1260. The probes lie two units inside two opposite corners, then two units beyond the
  // left and top edges.
  EXPECT_TRUE(red(2 * 72, 1920 - 2 * 332));
  EXPECT_TRUE(red(2 * 468, 1920 - 2 * 628));
  EXPECT_FALSE(red(2 * 68, 1920 - 2 * 480));
  EXPECT_FALSE(red(2 * 270, 1920 - 2 * 634));
}

TEST_F(Drawing, AMaskClipsWhatLiesOutsideIt) {
  auto& canvas = MakeCanvas();
  auto& view = Panel(canvas.gameObject(), "View", {0, 0}, {200, 100});  // x 170..370, y 430..530
  view.color = Color::Blue();
  auto* mask = view.gameObject().AddComponent<engine::RectMask>();
  auto& item = Panel(view.gameObject(), "Item", {0, -100}, {300, 100});  // y 330..430 below it
  item.color = Color::Red();
  // Only y 430..440 of this rectangle overlaps the view, so 435 must be green and 425 must be
  // clipped, although both lie inside it.
  auto& inside = Panel(item.gameObject(), "Inside", {0, 40}, {100, 40});  // y 400..440
  inside.color = Color::Green();
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Near(Pixel(270, 480), 0, 0, 255)) << Str(Pixel(270, 480));
  EXPECT_TRUE(Near(Pixel(270, 435), 0, 255, 0)) << "the visible part of a grandchild";
  EXPECT_TRUE(Near(Pixel(270, 425), 0, 0, 0)) << "below the mask: " << Str(Pixel(270, 425));
  EXPECT_TRUE(Near(Pixel(180, 400), 0, 0, 0)) << Str(Pixel(180, 400));
  // Switching the mask off uncovers the item at (180, 400), a point left of Inside, which starts
  // at x 220.
  mask->SetEnabled(false);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Near(Pixel(180, 400), 255, 0, 0)) << "unmasked: " << Str(Pixel(180, 400));
}

TEST_F(Drawing, TextWrapsAndShrinksToFit) {
  if (!engine::UiFonts::Locate(engine::UiFonts::kDefaultFont))
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  auto& canvas = MakeCanvas();
  auto& box = Element(canvas.gameObject(), "Box", {0, 0}, {200, 60});
  auto* text = box.gameObject().AddComponent<engine::Text>();
  text->text = "A rather long label that cannot fit on one line";
  text->fontSize = 30;
  auto& fonts = ui().fonts();
  engine::UiRect rect = box.ScreenRect();

  const auto& wrapped = text->Arrange(fonts, rect, 1);
  EXPECT_GT(wrapped.lines.size(), 2u);
  // Half a pixel of slack over the 200 wide box.
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 200.5f);
  EXPECT_FALSE(wrapped.fits) << "three lines of 30 px are taller than 60";

  // Best fit may now lower the size from 30 towards 8 until the wrapped lines fit the 60 high box.
  text->bestFit = true;
  text->minFontSize = 8;
  const auto& fitted = text->Arrange(fonts, rect, 1);
  EXPECT_TRUE(fitted.fits);
  EXPECT_LT(fitted.pixelSize, 30);
  EXPECT_LE(fitted.height, 60.5f);
  EXPECT_FALSE(text->Arrange(fonts, rect, 1.0f / 0.9f).pixelSize < 8) << "never below the minimum";

  // The text has no line break of its own, so without wrapping it must stay on one line even
  // though it overflows.
  text->wrap = false;
  text->bestFit = false;
  EXPECT_EQ(text->Arrange(fonts, rect, 1).lines.size(), 1u);
}

TEST_F(Drawing, AMissingFontIsReportedNotFatal) {
  auto& canvas = MakeCanvas();
  auto& box = Element(canvas.gameObject(), "Box", {0, 0}, {200, 60});
  auto* text = box.gameObject().AddComponent<engine::Text>();
  text->text = "hello";
  text->font = "NoSuchFont";
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::LogLevel l, std::string_view m) {
    if (l == engine::LogLevel::Error) errors.emplace_back(m);
  });
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  // The observer holds a reference to the local errors, and a failing ASSERT returns from the test
  // at once, so it is removed before the checks.
  engine::Log::SetObserver({});
  ASSERT_EQ(errors.size(), 1u) << "once, not every frame";
  EXPECT_NE(errors[0].find("NoSuchFont"), std::string::npos) << errors[0];
}

}  // namespace
