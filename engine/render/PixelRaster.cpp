#include "render/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Corners are snapped to 1/16 pixel, so the edge tests are exact integers: two triangles that
// share an edge cover each pixel along it exactly once.
constexpr int64_t kSub = 16;
// Beyond this many pixels from the picture the products below could overflow; callers cut
// such triangles first.
constexpr float kReach = 1e6f;

int64_t FloorDiv(int64_t a, int64_t d) { return a >= 0 ? a / d : -((-a + d - 1) / d); }

// x / 255 rounded, for x up to 255 * 255 + 128.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source-over of an opaque colour at alpha a; red and blue share one multiply (each fits in its
// own 16 bits), and each channel is rounded as Div255 would.
inline uint32_t Over(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t k = 255 - a;
  uint32_t rb = (r << 16 | b) * a + (dst & 0xFF00FF) * k + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t gg = g * a + ((dst >> 8) & 0xFF) * k + 0x80;
  gg = (gg + (gg >> 8)) >> 8;
  return (a + Div255((dst >> 24) * k)) << 24 | rb | gg << 8;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return a << 24 | r << 16 | g << 8 | b;
}

inline uint32_t Byte(float f) { return uint32_t(std::clamp(f, 0.0f, 255.0f) + 0.5f); }

// An edge from corner a to corner b; a pixel centre p is inside while
// dx·(p.y − ay) − dy·(p.x − ax) − bias ≥ 0.
struct Edge {
  int64_t ax, ay, dx, dy, bias;
};

// One attribute as a plane over the picture: value(x, y) = at0 + perX·(x − x0) + perY·(y − y0).
struct Plane {
  float at0 = 0, perX = 0, perY = 0;
};

// What a triangle paints: its plain colour (already × the texture's modulation) or its colour
// planes, and its texel planes.
struct Shading {
  uint32_t r, g, b, a;
  uint32_t modR, modG, modB, modA;
  Plane pr, pg, pb, pa, pu, pv;
  float x0, y0;
};

using SpanFn = void (*)(uint32_t* row, int first, int last, int py, const Shading& s,
                        const PixelRaster::Source* texture);

template <bool kBlend>
void FlatSpan(uint32_t* row, int first, int last, int, const Shading& s,
              const PixelRaster::Source*) {
  const uint32_t r = s.r, g = s.g, b = s.b, a = s.a;
  if (!kBlend || a == 255) {
    std::fill(row + first, row + last + 1, Pack(r, g, b, kBlend ? 255 : a));
    return;
  }
  for (int px = first; px <= last; ++px) row[px] = Over(row[px], r, g, b, a);
}

// Interpolated colour and/or texels, stepped along the span from its first pixel centre.
template <bool kFlat, bool kTextured, bool kTexAlpha, bool kBlend>
void ShadedSpan(uint32_t* row, int first, int last, int py, const Shading& s,
                const PixelRaster::Source* texture) {
  const float sx = float(first) + 0.5f - s.x0, sy = float(py) + 0.5f - s.y0;
  auto start = [&](const Plane& p) { return p.at0 + p.perX * sx + p.perY * sy; };
  float r = 0, g = 0, b = 0, a = 0;
  if constexpr (!kFlat) {
    r = start(s.pr);
    g = start(s.pg);
    b = start(s.pb);
    a = start(s.pa);
  }
  const float dr = s.pr.perX, dg = s.pg.perX, db = s.pb.perX, da = s.pa.perX;
  const uint32_t modR = s.modR, modG = s.modG, modB = s.modB, modA = s.modA;
  // Texels in 16.16 fixed point: exact enough for any texture we load, and no float floor.
  int32_t u = 0, v = 0, du = 0, dv = 0, maxU = 0, maxV = 0;
  const uint8_t* texels = nullptr;
  size_t pitch = 0;
  uint32_t rS = 0, gS = 0, bS = 0, aS = 0, white = 0;
  if constexpr (kTextured) {
    auto fixed = [](float f) { return int32_t(std::clamp(f, -30000.0f, 30000.0f) * 65536.0f); };
    u = fixed(start(s.pu));
    v = fixed(start(s.pv));
    du = fixed(s.pu.perX);
    dv = fixed(s.pv.perX);
    maxU = texture->w - 1;
    maxV = texture->h - 1;
    texels = texture->pixels;
    pitch = size_t(texture->pitch);
    rS = texture->rShift;
    gS = texture->gShift;
    bS = texture->bShift;
    aS = texture->aShift;
    white = 0xFFu << rS | 0xFFu << gS | 0xFFu << bS;
  }
  for (int px = first; px <= last; ++px) {
    uint32_t cr = s.r, cg = s.g, cb = s.b, ca = s.a;
    if constexpr (!kFlat) {
      cr = Div255(Byte(r) * modR);
      cg = Div255(Byte(g) * modG);
      cb = Div255(Byte(b) * modB);
      ca = Div255(Byte(a) * modA);
      r += dr;
      g += dg;
      b += db;
      a += da;
    }
    if constexpr (kTextured) {
      const int tx = std::clamp(u >> 16, 0, maxU), ty = std::clamp(v >> 16, 0, maxV);
      u += du;
      v += dv;
      uint32_t t;
      std::memcpy(&t, texels + size_t(ty) * pitch + size_t(tx) * 4, 4);
      if constexpr (kTexAlpha && kBlend) {
        if (((t >> aS) & 0xFF) == 0) continue;
      }
      // White texels (particle sprites, glyph-like masks) leave the colour as it is.
      if ((t & white) != white) {
        cr = Div255(cr * ((t >> rS) & 0xFF));
        cg = Div255(cg * ((t >> gS) & 0xFF));
        cb = Div255(cb * ((t >> bS) & 0xFF));
      }
      if constexpr (kTexAlpha) ca = Div255(ca * ((t >> aS) & 0xFF));
    }
    if constexpr (!kBlend) {
      row[px] = Pack(cr, cg, cb, ca);
    } else {
      if (ca == 255)
        row[px] = Pack(cr, cg, cb, 255);
      else if (ca != 0)
        row[px] = Over(row[px], cr, cg, cb, ca);
    }
  }
}

// Texels as they are (a white, opaque tint: most sprites), blended over the row.
template <bool kTexAlpha, bool kBlend>
void TexelSpan(uint32_t* row, int first, int last, int py, const Shading& s,
               const PixelRaster::Source* texture) {
  const float sx = float(first) + 0.5f - s.x0, sy = float(py) + 0.5f - s.y0;
  auto fixed = [](float f) { return int32_t(std::clamp(f, -30000.0f, 30000.0f) * 65536.0f); };
  int32_t u = fixed(s.pu.at0 + s.pu.perX * sx + s.pu.perY * sy);
  int32_t v = fixed(s.pv.at0 + s.pv.perX * sx + s.pv.perY * sy);
  const int32_t du = fixed(s.pu.perX), dv = fixed(s.pv.perX);
  const int32_t maxU = texture->w - 1, maxV = texture->h - 1;
  const uint8_t* texels = texture->pixels;
  const size_t pitch = size_t(texture->pitch);
  const uint32_t rS = texture->rShift, gS = texture->gShift, bS = texture->bShift,
                 aS = texture->aShift;
  // Sprites drawn upright keep one texel row along the span.
  const uint8_t* texRow = dv == 0 ? texels + size_t(std::clamp(v >> 16, 0, maxV)) * pitch : nullptr;
  for (int px = first; px <= last; ++px) {
    const int tx = std::clamp(u >> 16, 0, maxU);
    const uint8_t* at = texRow ? texRow : texels + size_t(std::clamp(v >> 16, 0, maxV)) * pitch;
    u += du;
    v += dv;
    uint32_t t;
    std::memcpy(&t, at + size_t(tx) * 4, 4);
    const uint32_t a = kTexAlpha ? (t >> aS) & 0xFF : 255;
    const uint32_t r = (t >> rS) & 0xFF, g = (t >> gS) & 0xFF, b = (t >> bS) & 0xFF;
    if (!kBlend || a == 255)
      row[px] = Pack(r, g, b, kBlend ? 255 : a);
    else if (a != 0)
      row[px] = Over(row[px], r, g, b, a);
  }
}

template <bool kFlat, bool kTextured, bool kTexAlpha>
SpanFn ByBlend(bool blend) {
  return blend ? &ShadedSpan<kFlat, kTextured, kTexAlpha, true>
               : &ShadedSpan<kFlat, kTextured, kTexAlpha, false>;
}

SpanFn PickSpan(bool flat, bool textured, bool texAlpha, bool blend, bool white) {
  if (textured && flat && white) {
    if (texAlpha) return blend ? &TexelSpan<true, true> : &TexelSpan<true, false>;
    return blend ? &TexelSpan<false, true> : &TexelSpan<false, false>;
  }
  if (!textured) {
    if (flat) return blend ? &FlatSpan<true> : &FlatSpan<false>;
    return ByBlend<false, false, false>(blend);
  }
  if (flat) return texAlpha ? ByBlend<true, true, true>(blend) : ByBlend<true, true, false>(blend);
  return texAlpha ? ByBlend<false, true, true>(blend) : ByBlend<false, true, false>(blend);
}

}  // namespace

bool PixelRaster::SourceOf(SDL_Surface* s, Source& out) {
  if (!s || !s->format || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || !s->pixels)
    return false;
  const SDL_PixelFormat& f = *s->format;
  out.pixels = static_cast<const uint8_t*>(s->pixels);
  out.pitch = s->pitch;
  out.w = s->w;
  out.h = s->h;
  out.rShift = f.Rshift;
  out.gShift = f.Gshift;
  out.bShift = f.Bshift;
  out.aShift = f.Ashift;
  out.hasAlpha = f.Amask != 0;
  return out.w > 0 && out.h > 0;
}

bool PixelRaster::Draw(const Target& target, const Source* texture, bool blend,
                       const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) {
  const int count = indices ? indexCount : vertexCount;
  for (int k = 0; k < count; ++k) {
    const int i = indices ? indices[k] : k;
    if (i < 0 || i >= vertexCount) return false;
    const SDL_FPoint p = vertices[i].position;
    if (!(std::abs(p.x) < kReach && std::abs(p.y) < kReach)) return false;
  }
  for (int k = 0; k + 2 < count; k += 3) {
    auto at = [&](int j) -> const SDL_Vertex& { return vertices[indices ? indices[k + j] : k + j]; };
    Triangle(target, texture, blend, at(0), at(1), at(2));
  }
  return true;
}

void PixelRaster::Triangle(const Target& target, const Source* texture, bool blend,
                           const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const SDL_Vertex* v[3] = {&a, &b, &c};
  int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = std::llround(double(v[i]->position.x) * kSub);
    Y[i] = std::llround(double(v[i]->position.y) * kSub);
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  Edge edges[3];
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    Edge& e = edges[i];
    e.ax = X[i];
    e.ay = Y[i];
    e.dx = X[j] - X[i];
    e.dy = Y[j] - Y[i];
    // Of the two triangles sharing an edge (walked opposite ways), one owns its pixels.
    e.bias = (e.dy > 0 || (e.dy == 0 && e.dx < 0)) ? 0 : 1;
  }

  const SDL_Rect& clip = target.clip;
  const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  // Only rows and columns whose pixel centres (16·p + 8) lie within the corners' extent.
  auto firstCentre = [](int64_t lo) { return -FloorDiv(kSub / 2 - lo, kSub); };
  auto lastCentre = [](int64_t hi) { return FloorDiv(hi - kSub / 2, kSub); };
  const int rowFirst = int(std::max<int64_t>(clip.y, firstCentre(minY)));
  const int rowLast = int(std::min<int64_t>(clip.y + clip.h - 1, lastCentre(maxY)));
  const int colFirst = int(std::max<int64_t>(clip.x, firstCentre(minX)));
  const int colLast = int(std::min<int64_t>(clip.x + clip.w - 1, lastCentre(maxX)));
  if (rowFirst > rowLast || colFirst > colLast) return;

  // Attribute planes, in pixels, from the snapped corners.
  const float x0 = float(X[0]) / kSub, y0 = float(Y[0]) / kSub;
  const float ex1 = float(X[1] - X[0]) / kSub, ey1 = float(Y[1] - Y[0]) / kSub;
  const float ex2 = float(X[2] - X[0]) / kSub, ey2 = float(Y[2] - Y[0]) / kSub;
  const float det = ex1 * ey2 - ex2 * ey1;
  auto plane = [&](float f0, float f1, float f2) {
    Plane p;
    p.at0 = f0;
    p.perX = ((f1 - f0) * ey2 - (f2 - f0) * ey1) / det;
    p.perY = ((f2 - f0) * ex1 - (f1 - f0) * ex2) / det;
    return p;
  };
  auto channel = [&](auto get) { return plane(get(*v[0]), get(*v[1]), get(*v[2])); };
  const SDL_Color c0 = v[0]->color, c1 = v[1]->color, c2 = v[2]->color;
  const bool flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g &&
                    c0.b == c1.b && c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
  const uint32_t modR = texture ? texture->modR : 255, modG = texture ? texture->modG : 255,
                 modB = texture ? texture->modB : 255, modA = texture ? texture->modA : 255;
  Plane pr, pg, pb, pa, pu, pv;
  if (!flat) {
    pr = channel([](const SDL_Vertex& s) { return float(s.color.r); });
    pg = channel([](const SDL_Vertex& s) { return float(s.color.g); });
    pb = channel([](const SDL_Vertex& s) { return float(s.color.b); });
    pa = channel([](const SDL_Vertex& s) { return float(s.color.a); });
  }
  if (texture) {
    const float w = float(texture->w), h = float(texture->h);
    pu = channel([w](const SDL_Vertex& s) { return s.tex_coord.x * w; });
    pv = channel([h](const SDL_Vertex& s) { return s.tex_coord.y * h; });
  }
  const uint32_t fr = Div255(c0.r * modR), fg = Div255(c0.g * modG), fb = Div255(c0.b * modB),
                 fa = Div255(c0.a * modA);
  if (flat && !texture && blend && fa == 0) return;
  const Shading shade{fr, fg, fb, fa, modR, modG, modB, modA, pr, pg, pb, pa, pu, pv, x0, y0};
  const bool white = fr == 255 && fg == 255 && fb == 255 && fa == 255;
  SpanFn span = PickSpan(flat, texture, texture && texture->hasAlpha, blend, white);
  // Each edge's bound on a row is floor(k / m) for m > 0; k grows by the same step every row,
  // so the quotient and remainder are carried from row to row instead of divided anew.
  struct Bound {
    int64_t q, r, m, stepQ, stepR;
    bool upper;
  };
  Bound bounds[3];
  const int64_t firstPY = int64_t(rowFirst) * kSub + kSub / 2;
  for (int i = 0; i < 3; ++i) {
    const Edge& e = edges[i];
    Bound& bd = bounds[i];
    const int64_t k = e.dx * (firstPY - e.ay) - e.dy * (kSub / 2 - e.ax) - e.bias;
    const int64_t step = e.dx * kSub;
    bd.upper = e.dy > 0;
    if (e.dy == 0) {
      // The same on every row: dx·(PY − ay) ≥ bias.
      bd.m = 1;
      bd.q = k;
      bd.r = 0;
      bd.stepQ = step;
      bd.stepR = 0;
      continue;
    }
    bd.m = kSub * (e.dy > 0 ? e.dy : -e.dy);
    bd.q = FloorDiv(k, bd.m);
    bd.r = k - bd.q * bd.m;
    bd.stepQ = FloorDiv(step, bd.m);
    bd.stepR = step - bd.stepQ * bd.m;
  }
  for (int py = rowFirst; py <= rowLast; ++py) {
    int64_t lo = colFirst, hi = colLast;
    for (int i = 0; i < 3; ++i) {
      Bound& bd = bounds[i];
      if (edges[i].dy == 0) {
        if (bd.q < 0) lo = hi + 1;
      } else if (bd.upper) {
        hi = std::min(hi, bd.q);
      } else {
        lo = std::max(lo, -bd.q);  // px ≥ ceil(−k / m)
      }
      bd.q += bd.stepQ;
      bd.r += bd.stepR;
      if (bd.r >= bd.m) {
        bd.r -= bd.m;
        ++bd.q;
      }
    }
    if (lo > hi) continue;
    span(target.pixels + size_t(py) * size_t(target.pitch), int(lo), int(hi), py, shade,
         texture);
  }
}

}  // namespace engine
