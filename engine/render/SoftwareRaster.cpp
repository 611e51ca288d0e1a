#include "render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#include "render/PixelRaster.h"

namespace engine {

namespace {

// The rasteriser keeps positions in 32-bit fixed point with one fraction bit; half the int
// range leaves room for its rounding of positions to whole pixels.
constexpr double kLimit = double(1 << 30);
constexpr double kFixedScale = 2;
// How far outside the picture corners may lie before the edge functions themselves overflow.
constexpr float kGuard = 1024;

struct Corner {
  float x, y, u, v, r, g, b, a;
};

Corner FromSdl(const SDL_Vertex& s) {
  return {s.position.x,     s.position.y,     s.tex_coord.x,    s.tex_coord.y,
          float(s.color.r), float(s.color.g), float(s.color.b), float(s.color.a)};
}

Uint8 ToByte(float f) { return Uint8(std::lround(std::clamp(f, 0.0f, 255.0f))); }

// Whole pixels, cut the way the rasteriser cuts them: SDL draws a pair of pieces that make an
// axis-aligned rectangle as a stretched copy, which would otherwise drop a row at a fraction.
SDL_Vertex ToSdl(const Corner& c) {
  return {{std::trunc(c.x), std::trunc(c.y)},
          {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
          {c.u, c.v}};
}

Corner Lerp(const Corner& p, const Corner& q, float t) {
  auto l = [t](float a, float b) { return a + (b - a) * t; };
  return {l(p.x, q.x), l(p.y, q.y), l(p.u, q.u), l(p.v, q.v),
          l(p.r, q.r), l(p.g, q.g), l(p.b, q.b), l(p.a, q.a)};
}

float Coord(const Corner& c, bool vertical) { return vertical ? c.y : c.x; }

// Where edge p-q meets the line; computed from the same end whichever way round the edge is
// walked, so two triangles sharing the edge get the same point and no crack opens between them.
Corner Meet(const Corner& p, const Corner& q, bool vertical, float k) {
  bool pFirst = p.x < q.x || (p.x == q.x && p.y < q.y);
  const Corner& a = pFirst ? p : q;
  const Corner& b = pFirst ? q : p;
  float da = Coord(a, vertical), db = Coord(b, vertical);
  Corner m = Lerp(a, b, (k - da) / (db - da));
  (vertical ? m.y : m.x) = k;
  return m;
}

// Keeps the part of a convex polygon on one side of the line x = k (or y = k).
int ClipBy(const Corner* in, int n, Corner* out, bool vertical, float k, bool keepAbove) {
  auto inside = [&](const Corner& c) {
    return keepAbove ? Coord(c, vertical) >= k : Coord(c, vertical) <= k;
  };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) out[m++] = Meet(a, b, vertical, k);
  }
  return m;
}

// The largest texel coordinate (or colour step) the rasteriser multiplies by the area.
double Weight(const SDL_Vertex (&tri)[3], int texW, int texH) {
  double w = 1;
  if (texW > 0 && texH > 0)
    for (const SDL_Vertex& v : tri)
      w = std::max({w, std::abs(double(v.tex_coord.x)) * texW + 1,
                    std::abs(double(v.tex_coord.y)) * texH + 1});
  auto same = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  if (!same(tri[0].color, tri[1].color) || !same(tri[1].color, tri[2].color))
    w = std::max(w, 256.0);
  return w;
}

// The pictures attached: at most a couple live at once (the headless target, a test's).
struct Attached {
  SDL_Renderer* renderer;
  SDL_Surface* picture;
};
constexpr int kMaxAttached = 8;
Attached gAttached[kMaxAttached] = {};
bool gDirect = true;

SDL_Surface* PictureOf(SDL_Renderer* renderer) {
  for (const Attached& a : gAttached)
    if (a.renderer == renderer) return a.picture;
  return nullptr;
}

// Draws straight into an attached picture; false where SDL must do it.
bool DrawDirect(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                int vertexCount, const int* indices, int indexCount) {
  SDL_Surface* picture = gDirect ? PictureOf(renderer) : nullptr;
  if (!picture || SDL_GetRenderTarget(renderer)) return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  if (scaleX != 1 || scaleY != 1) return false;

  PixelRaster::Source source;
  bool blend = false;
  if (texture) {
    auto* pixels = static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture));
    if (!PixelRaster::SourceOf(pixels, source)) return false;
    SDL_GetTextureColorMod(texture, &source.modR, &source.modG, &source.modB);
    SDL_GetTextureAlphaMod(texture, &source.modA);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    blend = mode == SDL_BLENDMODE_BLEND;
  } else {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    blend = mode == SDL_BLENDMODE_BLEND;
  }

  // Positions are relative to the viewport; the clip rectangle to it as well.
  SDL_Rect viewport{0, 0, picture->w, picture->h};
  SDL_RenderGetViewport(renderer, &viewport);
  if (viewport.x != 0 || viewport.y != 0) return false;
  SDL_Rect whole{0, 0, picture->w, picture->h}, area;
  if (!SDL_IntersectRect(&whole, &viewport, &area)) return true;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    clip.x += viewport.x;
    clip.y += viewport.y;
    SDL_Rect both;
    if (!SDL_IntersectRect(&area, &clip, &both)) return true;
    area = both;
  }

  // SDL queues its own drawing: what came before must land first.
  SDL_RenderFlush(renderer);
  PixelRaster::Target target;
  target.pixels = static_cast<uint32_t*>(picture->pixels);
  target.pitch = picture->pitch / 4;
  target.clip = area;
  return PixelRaster::Draw(target, texture ? &source : nullptr, blend, vertices, vertexCount,
                           indices, indexCount);
}

}  // namespace

void SoftwareRaster::Attach(SDL_Renderer* renderer, SDL_Surface* picture) {
  if (!renderer || !picture || !picture->format ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture))
    return;
  Detach(renderer);
  for (Attached& a : gAttached)
    if (!a.renderer) {
      a = {renderer, picture};
      return;
    }
}

void SoftwareRaster::Detach(SDL_Renderer* renderer) {
  for (Attached& a : gAttached)
    if (a.renderer == renderer) a = {};
}

void SoftwareRaster::SetDirect(bool on) { gDirect = on; }

void SoftwareRaster::SetPixels(SDL_Texture* texture, SDL_Surface* pixels) {
  if (texture) SDL_SetTextureUserData(texture, pixels);
}

bool SoftwareRaster::NeedsCut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW,
                              int targetH) {
  for (const SDL_Vertex& v : tri)
    if (!(v.position.x >= -kGuard && v.position.x <= targetW + kGuard && v.position.y >= -kGuard &&
          v.position.y <= targetH + kGuard))
      return true;
  double ax = tri[1].position.x - tri[0].position.x, ay = tri[1].position.y - tri[0].position.y;
  double bx = tri[2].position.x - tri[0].position.x, by = tri[2].position.y - tri[0].position.y;
  double fixedArea = std::abs(ax * by - ay * bx) * kFixedScale * kFixedScale;
  return fixedArea * Weight(tri, texW, texH) >= kLimit;
}

void SoftwareRaster::Cut(const SDL_Vertex (&tri)[3], int texW, int texH, int targetW, int targetH,
                         std::vector<SDL_Vertex>& out) {
  // Pieces come from one grid of square cells (power-of-two sides, so grids of different
  // triangles line up); a piece within a cell is small enough for any weight.
  double weight = Weight(tri, texW, texH);
  int side = 4096;
  while (side > 8 && 2.0 * side * side * kFixedScale * kFixedScale * weight >= kLimit) side /= 2;

  float minX = tri[0].position.x, maxX = minX, minY = tri[0].position.y, maxY = minY;
  for (const SDL_Vertex& v : tri) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // Only what can reach a pixel is kept: the picture and one pixel around it.
  const float left = -1, top = -1, right = float(targetW) + 1, bottom = float(targetH) + 1;
  minX = std::max(minX, left);
  minY = std::max(minY, top);
  maxX = std::min(maxX, right);
  maxY = std::min(maxY, bottom);
  if (!(minX < maxX && minY < maxY)) return;

  const Corner start[3] = {FromSdl(tri[0]), FromSdl(tri[1]), FromSdl(tri[2])};
  const int col0 = int(std::floor(minX / side)), col1 = int(std::floor(maxX / side));
  const int row0 = int(std::floor(minY / side)), row1 = int(std::floor(maxY / side));
  for (int row = row0; row <= row1; ++row)
    for (int col = col0; col <= col1; ++col) {
      const float x0 = std::max(left, float(col * side)),
                  x1 = std::min(right, float((col + 1) * side));
      const float y0 = std::max(top, float(row * side)),
                  y1 = std::min(bottom, float((row + 1) * side));
      if (!(x0 < x1 && y0 < y1)) continue;
      // A triangle gains at most one corner per cut.
      Corner a[8], b[8];
      int n = ClipBy(start, 3, a, false, x0, true);
      n = ClipBy(a, n, b, false, x1, false);
      n = ClipBy(b, n, a, true, y0, true);
      n = ClipBy(a, n, b, true, y1, false);
      for (int i = 1; i + 1 < n; ++i) {
        out.push_back(ToSdl(b[0]));
        out.push_back(ToSdl(b[i]));
        out.push_back(ToSdl(b[i + 1]));
      }
    }
}

int SoftwareRaster::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount) {
  if (DrawDirect(renderer, texture, vertices, vertexCount, indices, indexCount)) return 0;
  SDL_RendererInfo info{};
  const int count = indices ? indexCount : vertexCount;
  bool software =
      renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (indices)
    for (int k = 0; k < indexCount && software; ++k)
      software = indices[k] >= 0 && indices[k] < vertexCount;  // SDL reports bad ones itself
  if (!software || !vertices || count < 3)
    return SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);

  int targetW = 0, targetH = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
  else
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
  int texW = 0, texH = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);

  auto triangle = [&](int k, SDL_Vertex(&tri)[3]) {
    for (int i = 0; i < 3; ++i) tri[i] = vertices[indices ? indices[k + i] : k + i];
  };
  SDL_Vertex tri[3];
  bool anyCut = false;
  for (int k = 0; k + 2 < count && !anyCut; k += 3) {
    triangle(k, tri);
    anyCut = NeedsCut(tri, texW, texH, targetW, targetH);
  }
  if (!anyCut)
    return SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);

  std::vector<SDL_Vertex> pieces;
  pieces.reserve(size_t(count) * 2);
  for (int k = 0; k + 2 < count; k += 3) {
    triangle(k, tri);
    if (NeedsCut(tri, texW, texH, targetW, targetH))
      Cut(tri, texW, texH, targetW, targetH, pieces);
    else
      pieces.insert(pieces.end(), tri, tri + 3);
  }
  if (pieces.empty()) return 0;
  return SDL_RenderGeometry(renderer, texture, pieces.data(), int(pieces.size()), nullptr, 0);
}

}  // namespace engine
