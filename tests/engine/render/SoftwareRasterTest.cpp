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

// An offscreen picture with its software renderer.
struct Picture {
  Picture(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  ~Picture() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Texture* Upload(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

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
  for (const Rect& r : kBigRects) {
    SCOPED_TRACE(r.what);
    Picture pic(1080, 2400);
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
  for (bool textured : {true, false})
    for (const Rect& r : kBigRects) {
      SCOPED_TRACE(std::string(r.what) + (textured ? ", textured" : ", plain"));
      Picture pic(1080, 2400);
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

}  // namespace
