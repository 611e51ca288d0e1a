#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "math/Mathf.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "render/SoftwareRaster.h"
#include "render/Texture.h"
#include "scene/World.h"

using engine::SoftwareRaster;

namespace {

constexpr int kTexSize = 1024, kCell = 32;
constexpr Uint32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF;  // ARGB8888

// A 1024-texel checkerboard of 32-texel cells, red where the cell's column + row is even.
SDL_Surface* Checker() {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kTexSize, kTexSize, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kTexSize; ++y)
    for (int x = 0; x < kTexSize; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          ((x / kCell + y / kCell) & 1) ? kBlue : kRed;
  return s;
}

// Compares a picture showing the checker stretched over [x0, x1) × [y0, y1) (pixels, y down)
// with what the texture holds there, at pixels well inside a checker cell.
::testing::AssertionResult ShowsChecker(SDL_Surface* pic, float x0, float y0, float x1, float y1) {
  int checked = 0, wrong = 0;
  std::string first;
  for (int py = 3; py < pic->h; py += 29)
    for (int px = 3; px < pic->w; px += 29) {
      float tx = (px + 0.5f - x0) / (x1 - x0) * kTexSize,
            ty = (py + 0.5f - y0) / (y1 - y0) * kTexSize;
      if (tx < 0 || ty < 0 || tx >= kTexSize || ty >= kTexSize) continue;
      float margin = 3 + 2 * kTexSize / (x1 - x0) + 2 * kTexSize / (y1 - y0);
      float fx = std::fmod(tx, kCell), fy = std::fmod(ty, kCell);
      if (fx < margin || fx > kCell - margin || fy < margin || fy > kCell - margin) continue;
      ++checked;
      Uint32 want = ((int(tx) / kCell + int(ty) / kCell) & 1) ? kBlue : kRed;
      Uint32 got = static_cast<Uint32*>(pic->pixels)[py * (pic->pitch / 4) + px];
      if (got != want && wrong++ == 0)
        first = "first at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
    }
  if (checked < 100) return ::testing::AssertionFailure() << "only " << checked << " samples";
  if (wrong)
    return ::testing::AssertionFailure() << wrong << " of " << checked << " wrong, " << first;
  return ::testing::AssertionSuccess();
}

// An offscreen picture with its software renderer; `direct`: attached, so our own span filler
// draws into it instead of SDL's rasteriser.
struct Picture {
  Picture(int w, int h, bool attach = false)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        direct(attach) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (direct) SoftwareRaster::Attach(renderer, surface);
  }
  ~Picture() {
    SoftwareRaster::Detach(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Texture* Upload(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (direct) SoftwareRaster::SetPixels(t, s);
    return t;
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  bool direct;
};

const char* PathName(bool direct) { return direct ? "our span filler" : "SDL's rasteriser"; }

// A rectangle as the UI draws it: a fan around its centre (pixels, y down; v = 0 at the top).
std::vector<SDL_Vertex> Fan(float x0, float y0, float x1, float y1, SDL_Color c,
                            std::vector<int>& idx) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  idx = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
  return {{{cx, cy}, c, {0.5f, 0.5f}}, {{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}},
          {{x1, y0}, c, {1, 0}},       {{x0, y0}, c, {0, 0}}, {{x0, y1}, c, {0, 1}}};
}

struct Rect {
  const char* what;
  float x0, y0, x1, y1;
};
// On a 1080x2400 picture; each of these overflowed the rasteriser's fixed-point maths.
const Rect kBigRects[] = {
    {"the whole picture", 0, 0, 1080, 2400},
    {"an iris hole 9400 pixels across", 540 - 4700, 1200 - 4700, 540 + 4700, 1200 + 4700},
    {"mostly off the left", -3000, 200, 900, 2200},
};

TEST(SoftwareRasterTest, BigTexturedRectanglesShowTheirTexture) {
  SDL_Surface* checker = Checker();
  for (bool direct : {false, true})
  for (const Rect& r : kBigRects) {
    SCOPED_TRACE(std::string(r.what) + ", " + PathName(direct));
    Picture pic(1080, 2400, direct);
    SDL_Texture* tex = pic.Upload(checker);
    std::vector<int> idx;
    auto v = Fan(r.x0, r.y0, r.x1, r.y1, {255, 255, 255, 255}, idx);
    ASSERT_EQ(SoftwareRaster::Draw(pic.renderer, tex, v.data(), int(v.size()), idx.data(),
                                   int(idx.size())),
              0)
        << SDL_GetError();
    SDL_RenderFlush(pic.renderer);
    EXPECT_TRUE(ShowsChecker(pic.surface, r.x0, r.y0, r.x1, r.y1));
  }
  SDL_FreeSurface(checker);
}

TEST(SoftwareRasterTest, CutPiecesNeitherOverlapNorLeaveGaps) {
  // Half-transparent over black: a pixel drawn twice comes out brighter, one missed stays black.
  SDL_Surface* white =
      SDL_CreateRGBSurfaceWithFormat(0, kTexSize, kTexSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xFFFFFFFF);
  for (bool direct : {false, true})
  for (bool textured : {true, false})
    for (const Rect& r : kBigRects) {
      SCOPED_TRACE(std::string(r.what) + (textured ? ", textured, " : ", plain, ") +
                   PathName(direct));
      Picture pic(1080, 2400, direct);
      SDL_Texture* tex = textured ? pic.Upload(white) : nullptr;
      SDL_SetRenderDrawBlendMode(pic.renderer, SDL_BLENDMODE_BLEND);
      std::vector<int> idx;
      auto v = Fan(r.x0, r.y0, r.x1, r.y1, {255, 255, 255, 128}, idx);
      SoftwareRaster::Draw(pic.renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
      SDL_RenderFlush(pic.renderer);
      int odd = 0;
      Uint32 want = 0, first = 0;
      // One pixel in from the rectangle's edges, where the rasteriser's rounding may go either way.
      for (int y = std::max(0, int(r.y0) + 1); y < std::min(2400, int(r.y1) - 1); ++y)
        for (int x = std::max(0, int(r.x0) + 1); x < std::min(1080, int(r.x1) - 1); ++x) {
          Uint32 p = static_cast<Uint32*>(pic.surface->pixels)[y * (pic.surface->pitch / 4) + x] &
                     0xFFFFFF;
          if (!want) want = p;
          if (p != want && odd++ == 0) first = p;
        }
      EXPECT_GE(want & 0xFF, 0x7Fu);
      EXPECT_LE(want & 0xFF, 0x81u);
      EXPECT_EQ(odd, 0) << std::hex << "first odd pixel " << first << " among " << want;
    }
  SDL_FreeSurface(white);
}

TEST(SoftwareRasterTest, TrianglesItDrawsRightGoThroughUnchanged) {
  // A sprite partly off the picture, small enough for the rasteriser: the same pixels as SDL's.
  SDL_Surface* checker = Checker();
  Picture ours(540, 960), sdl(540, 960);
  SDL_Texture* a = ours.Upload(checker);
  SDL_Texture* b = sdl.Upload(checker);
  std::vector<int> idx;
  auto v = Fan(-60, 700, 140, 1000, {255, 220, 200, 230}, idx);
  SDL_Vertex tri[3] = {v[0], v[1], v[2]};
  EXPECT_FALSE(SoftwareRaster::NeedsCut(tri, kTexSize, kTexSize, 540, 960));
  SoftwareRaster::Draw(ours.renderer, a, v.data(), int(v.size()), idx.data(), int(idx.size()));
  SDL_RenderGeometry(sdl.renderer, b, v.data(), int(v.size()), idx.data(), int(idx.size()));
  SDL_RenderFlush(ours.renderer);
  SDL_RenderFlush(sdl.renderer);
  EXPECT_EQ(
      std::memcmp(ours.surface->pixels, sdl.surface->pixels, size_t(960) * ours.surface->pitch), 0);
  SDL_FreeSurface(checker);
}

TEST(SoftwareRasterTest, ACameraCloseToATexturedWallShowsItsTexture) {
  engine::World world;
  auto& rs = engine::RenderSystem::Of(world);
  std::string error;
  ASSERT_TRUE(rs.CreateSoftwareTarget(1080, 2400, error)) << error;
  auto& camObject = world.CreateObject("Camera");
  auto* cam = camObject.AddComponent<engine::Camera>();
  cam->isMain = true;
  cam->fieldOfView = 60;
  auto& wall = world.CreateObject("Wall");
  wall.transform().SetPosition({0, 0, 1});
  wall.AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Quad;
  auto* r = wall.AddComponent<engine::MeshRenderer>();
  r->material().lit = false;
  r->material().texture = std::make_shared<engine::Texture>(Checker(), "Checker");
  rs.DrawFrame();
  // The unit quad one unit ahead reaches 0.5 h / (2 tan 30°) pixels each way from the centre.
  const float half = 0.5f * 2400 / (2 * std::tan(engine::Mathf::PI / 6));
  EXPECT_TRUE(ShowsChecker(rs.softwareSurface(), 540 - half, 1200 - half, 540 + half, 1200 + half));
}

TEST(SoftwareRasterTest, OurFillerCoversEachPixelOfAMeshOnceAndKeepsToTheClip) {
  // A wheel of triangles around a pixel centre whose spokes run along whole-pixel steps, so the
  // shared edges pass exactly through pixel centres; half-transparent over black: a pixel that
  // two triangles both take comes out brighter, a crack stays black. Only the clip rectangle is
  // written.
  Picture pic(200, 200, true);
  SDL_SetRenderDrawBlendMode(pic.renderer, SDL_BLENDMODE_BLEND);
  const SDL_Rect clip{20, 30, 150, 140};
  SDL_RenderSetClipRect(pic.renderer, &clip);
  const float cx = 100.5f, cy = 100.5f;
  const SDL_Color c{255, 255, 255, 128};
  std::vector<SDL_Vertex> v{{{cx, cy}, c, {}}};
  // Directions in turning order; each spoke is 30 of its steps long.
  const int dirs[][2] = {{3, 0},  {3, 1},   {2, 1},   {1, 1},  {1, 2},  {0, 3},  {-1, 3},
                         {-1, 1}, {-3, 1},  {-3, 0},  {-3, -2}, {-1, -1}, {-1, -3}, {0, -3},
                         {1, -2}, {1, -1},  {3, -1}};
  for (const auto& d : dirs) v.push_back({{cx + 30.0f * d[0], cy + 30.0f * d[1]}, c, {}});
  const int spokes = int(std::size(dirs));
  std::vector<int> idx;
  for (int i = 1; i <= spokes; ++i) idx.insert(idx.end(), {0, i, i % spokes + 1});
  SoftwareRaster::Draw(pic.renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
  SDL_RenderFlush(pic.renderer);
  int twice = 0, missed = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const Uint32 p = pic.At(x, y) & 0xFF;
      const bool inClip = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Well inside the wheel: its rim stays more than 42 pixels from the centre.
      const bool inner = dx * dx + dy * dy < 25.0f * 25.0f;
      if (!inClip) outside += p != 0;
      if (inClip && inner) {
        twice += p > 0x81;
        missed += p == 0;
      }
    }
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(outside, 0);
}

TEST(SoftwareRasterTest, OurFillerMatchesSdlsColoursWellInsideShapes) {
  // A tinted, half-transparent sprite and a gradient triangle: away from the edges (where the
  // two round corners differently) the pixels agree within rounding.
  SDL_Surface* checker = Checker();
  Picture ours(300, 300, true), sdl(300, 300);
  for (Picture* pic : {&ours, &sdl}) {
    SDL_Texture* tex = pic->Upload(checker);
    std::vector<int> idx;
    auto v = Fan(10, 10, 150, 290, {255, 200, 120, 180}, idx);
    SoftwareRaster::Draw(pic->renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
    SDL_SetRenderDrawBlendMode(pic->renderer, SDL_BLENDMODE_BLEND);
    SDL_Vertex tri[3] = {{{160, 10}, {255, 0, 0, 255}, {}},
                         {{290, 150}, {0, 255, 0, 200}, {}},
                         {{160, 290}, {0, 0, 255, 120}, {}}};
    SoftwareRaster::Draw(pic->renderer, nullptr, tri, 3, nullptr, 0);
    SDL_RenderFlush(pic->renderer);
  }
  int compared = 0, off = 0;
  auto channelGap = [](Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift : {0, 8, 16})
      gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
  };
  auto check = [&](int x, int y) {
    ++compared;
    // Gradients are sampled at slightly different spots: a few levels either way.
    if (channelGap(ours.At(x, y), sdl.At(x, y)) > 6) ++off;
  };
  auto insideCell = [](float texel) {
    const float f = std::fmod(texel, float(kCell));
    return f > 4 && f < kCell - 4;
  };
  for (int y = 20; y < 280; y += 7)
    for (int x = 20; x < 140; x += 7)
      if (insideCell((x + 0.5f - 10) / 140 * kTexSize) && insideCell((y + 0.5f - 10) / 280 * kTexSize))
        check(x, y);
  for (int y = 40; y < 260; y += 5)
    for (int x = 175; x < 175 + (y < 150 ? (y - 40) * 0.8 : (260 - y) * 0.8); x += 5) check(x, y);
  EXPECT_GT(compared, 200);
  EXPECT_EQ(off, 0) << "of " << compared;
  SDL_FreeSurface(checker);
}

}  // namespace
