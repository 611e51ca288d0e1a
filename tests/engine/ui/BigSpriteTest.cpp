// Sprites far bigger than their texture on a phone-sized software target: a card filling the
// screen and an iris hole reaching far beyond it.
#include <SDL.h>

#include <cmath>
#include <string>

#include "UiKit.h"
#include "render/RenderSystem.h"
#include "ui/Sprite.h"

namespace {

constexpr int kW = 1080, kH = 2400, kTex = 1024, kCell = 32;

class BigSprite : public uitest::UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    engine::Input::SetScreenSize(kW, kH);
    std::string error;
    ASSERT_TRUE(engine::RenderSystem::Of(world).CreateSoftwareTarget(kW, kH, error)) << error;
    // Red where a 32-texel cell's column + row is even, else blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTex, kTex, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kTex; ++y)
      for (int x = 0; x < kTex; ++x) {
        bool odd = (x / kCell + y / kCell) & 1;
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
            SDL_MapRGBA(s->format, odd ? 0 : 255, 0, odd ? 255 : 0, 255);
      }
    checker = engine::Sprite::FromSurface(s, "Checker");
  }

  // Counts samples well inside a checker cell whose colour is not the sprite's there; the
  // sprite covers [x0, x1) × [y0, y1) in target pixels, y down.
  int WrongSamples(float x0, float y0, float x1, float y1, int& checked) {
    SDL_Surface* pic = engine::RenderSystem::Of(world).softwareSurface();
    const float texelsPerPixel = kTex / (x1 - x0);
    int wrong = 0;
    checked = 0;
    for (int py = 5; py < kH; py += 31)
      for (int px = 5; px < kW; px += 31) {
        float tx = (px + 0.5f - x0) * texelsPerPixel, ty = (py + 0.5f - y0) * kTex / (y1 - y0);
        if (tx < 0 || ty < 0 || tx >= kTex || ty >= kTex) continue;
        float fx = std::fmod(tx, kCell), fy = std::fmod(ty, kCell), margin = 3 + 2 * texelsPerPixel;
        if (fx < margin || fx > kCell - margin || fy < margin || fy > kCell - margin) continue;
        ++checked;
        bool odd = (int(tx) / kCell + int(ty) / kCell) & 1;
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(pic->pixels)[py * (pic->pitch / 4) + px], pic->format, &r,
                    &g, &b, &a);
        wrong += !(r == (odd ? 0 : 255) && g == 0 && b == (odd ? 255 : 0));
      }
    return wrong;
  }

  std::shared_ptr<const engine::Sprite> checker;
};

TEST_F(BigSprite, ShowsItsPictureWhereverItReaches) {
  struct Case {
    const char* what;
    engine::Vec2 size;  // canvas units; the canvas scale is 2 here
  } cases[] = {{"a card filling the screen", {540, 1200}}, {"an iris 4700 across", {4700, 4700}}};
  auto& canvas = MakeCanvas();
  auto& img = Panel(canvas.gameObject(), "Picture", {0, 0}, {100, 100});
  img.sprite = checker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    img.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = c.size;
    world.Frame(1.0 / 60);
    const float hw = c.size.x, hh = c.size.y;  // half the size in pixels at scale 2
    int checked = 0;
    EXPECT_EQ(WrongSamples(kW / 2.f - hw, kH / 2.f - hh, kW / 2.f + hw, kH / 2.f + hh, checked), 0);
    EXPECT_GT(checked, 200);
  }
}

}  // namespace
