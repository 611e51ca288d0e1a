/*
 * Turns world-space triangles, ribbons and billboards into screen triangles and draws them in
 * sorted order. The Add methods move a shape into view space, settle its colours and one sort
 * depth, and pass convex polygons to Emit, which clips, projects and splits them into tris_. Flush
 * sorts that list, sends runs sharing a texture to the rasteriser and empties it. Overlap is
 * decided by the sort alone, since the vertices handed over carry no depth. Points are projected
 * as they are added, so Reset has to come before the first shape of a new camera.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"
#include "render/Material.h"
#include "render/SoftwareRaster.h"

namespace engine {

namespace {

// Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

template <class V>
V LerpVertex(const V& a, const V& b, float t) {
  return {Vec3::LerpUnclamped(a.p, b.p, t), Color::Lerp(a.c, b.c, t), a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon where dist(p) >= 0.
template <class V, class F>
int ClipBy(const V* in, int n, V* out, F dist) {
  // Walks the edges in order, wrapping from the last corner to the first, so the result keeps the
  // winding. The output must be a different buffer from the input, because corners are still read
  // after the first ones are written.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const V& a = in[i];
    const V& b = in[(i + 1) % n];
    float da = dist(a.p), db = dist(b.p);
    if (da >= 0) out[m++] = a;
    // The two distances lie on different sides of zero here, so the divisor cannot be zero. With
    // da = 3 and db = -1 the new corner sits at t = 0.75.
    if ((da >= 0) != (db >= 0)) out[m++] = LerpVertex(a, b, da / (da - db));
  }
  return m;
}

}  // namespace

DrawList::DrawList(SDL_Renderer* renderer, const CameraView& view, const LightingSetup& lighting)
    : renderer_(renderer), view_(view), lighting_(lighting) {}

void DrawList::Reset(SDL_Renderer* renderer, const CameraView& view,
                     const LightingSetup& lighting) {
  renderer_ = renderer;
  view_ = view;
  lighting_ = lighting;
  // Triangles added but not yet flushed are discarded.
  tris_.clear();
}

SDL_Vertex DrawList::ToScreen(const ViewVertex& v) const {
  Vec3 s = view_.ViewToScreen(v.p);
  SDL_Vertex out;
  // ViewToScreen counts y upwards and SDL counts it down from the top, so at height 600 a y of 100
  // becomes 500. The v coordinate is flipped in the same way.
  out.position = {s.x, view_.height - s.y};
  out.color = {ToByte(v.c.r), ToByte(v.c.g), ToByte(v.c.b), ToByte(v.c.a)};
  out.tex_coord = {v.uv.x, 1 - v.uv.y};
  return out;
}

void DrawList::Emit(const ViewVertex* poly, int count, SDL_Texture* texture, float depth,
                    int order) {
  // A depth that is not a number cannot be placed (and would break the sort's ordering).
  if (!std::isfinite(depth)) return;
  // A convex polygon of up to 8 corners gains at most one corner per clipping plane.
  ViewVertex bufA[16], bufB[16];
  // cur points at the newest polygon, and each clip writes to the buffer that is not being read,
  // so passes chain without copying. The caller's own array is never written to.
  const ViewVertex* cur = poly;
  int n = count;
  auto clip = [&](auto dist) {
    ViewVertex* out = cur == bufA ? bufB : bufA;
    n = ClipBy(cur, n, out, dist);
    cur = out;
  };
  bool behindNear = false;
  // The near cut has to come before project(), as the perspective division gives no usable
  // position for points at or behind the camera.
  for (int i = 0; i < count; ++i) behindNear |= poly[i].p.z < view_.nearClip;
  if (behindNear) clip([near = view_.nearClip](Vec3 p) { return p.z - near; });
  if (n < 3) return;
  SDL_Vertex sv[16];
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  auto project = [&] {
    minX = minY = 1e30f;
    maxX = maxY = -1e30f;
    for (int i = 0; i < n; ++i) {
      sv[i] = ToScreen(cur[i]);
      minX = std::min(minX, sv[i].position.x);
      maxX = std::max(maxX, sv[i].position.x);
      minY = std::min(minY, sv[i].position.y);
      maxY = std::max(maxY, sv[i].position.y);
    }
  };
  project();
  const float w = float(view_.width), h = float(view_.height);
  // Tests the bounding box only: a polygon entirely past one edge is dropped, while one that
  // merely passes a corner of the picture may still go through.
  if (maxX < 0 || maxY < 0 || minX > w || minY > h) return;
  // Far outside the picture the rasteriser's fixed-point maths overflows: cut to a guard band
  // one picture wide on every side.
  if (minX < -w || maxX > 2 * w || minY < -h || maxY > 2 * h) {
    // At depth z the picture reaches z * tanHalfFov up and down from its middle, so three times
    // that leaves one picture height beyond each edge. At height 600 the band runs from -600 to
    // 1200, matching the test above.
    const float gy = 3 * view_.tanHalfFov, gx = gy * w / h;
    clip([gx](Vec3 p) { return gx * p.z + p.x; });
    clip([gx](Vec3 p) { return gx * p.z - p.x; });
    clip([gy](Vec3 p) { return gy * p.z + p.y; });
    clip([gy](Vec3 p) { return gy * p.z - p.y; });
    if (n < 3) return;
    // The cuts changed both the corners and their number, so the screen vertices are made again.
    project();
  }
  // Splits the polygon as a fan round corner 0: a quad gives (0, 1, 2) and (0, 2, 3). All pieces
  // share one depth and order, and their consecutive seq values keep them in this order through
  // the sort.
  for (int i = 1; i + 1 < n; ++i)
    tris_.push_back({{sv[0], sv[i], sv[i + 1]}, texture, depth, order, int(tris_.size())});
}

void DrawList::AddTriangle(const Vec3 (&p)[3], const Color* colors, const Vec2* uv,
                           const Material& material, int order) {
  Vec3 n = Vec3::Cross(p[1] - p[0], p[2] - p[0]);
  float len = n.Length();
  // The cross product's length is twice the triangle's area. A sliver with nearly none has no
  // usable normal, and the division below would blow up.
  if (len < 1e-12f) return;
  n = n / len;
  // The normal points away from the front side; the camera sees the front when it is behind it.
  bool front = Vec3::Dot(n, p[0] - view_.position) < 0;
  if (!front) {
    if (!material.doubleSided) return;
    // Turns the normal towards the viewer, so the back of a double-sided face is lit as a front of
    // its own.
    n = -n;
  }
  ViewVertex vv[3];
  float depth = 0;
  bool anyAhead = false, anyNear = false;
  for (int i = 0; i < 3; ++i) {
    vv[i].p = view_.ToView(p[i]);
    depth += vv[i].p.z;
    anyAhead |= vv[i].p.z >= view_.nearClip;
    anyNear |= vv[i].p.z <= view_.farClip;
  }
  // Drops the triangle only if all three corners lie before the near plane or all lie beyond the
  // far one. One that crosses the far plane is drawn whole, because Emit has no far cut.
  if (!anyAhead || !anyNear) return;
  Color light{1, 1, 1, 1};
  if (material.lit && lighting_.hasLight) {
    // The direction is the way the light travels, so a face squarely against it gets 1 and one
    // turned away is held at 0, leaving just the ambient part. At 60 degrees with white light,
    // intensity 1 and ambient 0.4 the factor is 0.4 + 0.5 = 0.9.
    float d = std::max(0.0f, -Vec3::Dot(n, lighting_.direction)) * lighting_.intensity;
    light = {lighting_.ambient.r + lighting_.color.r * d,
             lighting_.ambient.g + lighting_.color.g * d,
             lighting_.ambient.b + lighting_.color.b * d, 1};
  }
  for (int i = 0; i < 3; ++i) {
    Color c = material.Shade(colors ? colors[i] : Color::White());
    // Light leaves alpha alone, and sums above 1 are cut off later by ToByte.
    vv[i].c = {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
    vv[i].uv = uv ? uv[i] : Vec2{};
  }
  SDL_Texture* texture = uv && material.texture ? material.texture->For(renderer_) : nullptr;
  Emit(vv, 3, texture, depth / 3, order);
}

void DrawList::AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors, bool loop, SDL_Texture* texture,
                         int order) {
  // widths and colors are indexed by point number, so both need an entry for every point.
  size_t n = points.size();
  if (n < 2) return;
  // A loop has one more segment, from the last point back to the first: 4 points make 4 segments,
  // or 3 when open.
  size_t segments = loop ? n : n - 1;
  std::vector<ViewVertex>& v = ribbon_.v;
  v.resize(n);
  bool allAhead = true;
  for (size_t i = 0; i < n; ++i) {
    // u follows the point number and not the distance covered: five points get 0, 0.25, 0.5, 0.75
    // and 1. The return above for fewer than two points keeps the divisor from being zero.
    v[i] = {view_.ToView(points[i]), colors[i], {float(i) / float(n - 1), 0}};
    allAhead &= v[i].p.z >= view_.nearClip;
  }
  // Offsets are made in pixels and taken back to view space at each point's own depth.
  auto offset = [&](const ViewVertex& src, Vec3 screen, Vec2 off, float side) {
    ViewVertex out = src;
    out.p = view_.ScreenToView({screen.x + off.x, screen.y + off.y, screen.z});
    out.uv.y = side;
    return out;
  };
  if (allAhead) {
    // One joined strip: each inner point is offset along the mitre of its two segments.
    std::vector<Vec3>& s = ribbon_.screen;
    s.resize(n);
    for (size_t i = 0; i < n; ++i) s[i] = view_.ViewToScreen(v[i].p);
    std::vector<Vec2>& dir = ribbon_.dir;
    dir.resize(segments);
    for (size_t k = 0; k < segments; ++k) dir[k] = (s[(k + 1) % n].XY() - s[k].XY()).Normalized();
    // Repeated points give a segment no direction, so it borrows from the one before. The backward
    // pass then fills any at the start, and a zero dir[0] after both means that no segment had a
    // direction.
    for (size_t k = 1; k < segments; ++k)
      if (dir[k].SqrLength() == 0) dir[k] = dir[k - 1];
    // Comparing before decrementing lets an unsigned counter stop at 0: with 4 segments k takes 2,
    // 1 and 0.
    for (size_t k = segments - 1; k-- > 0;)
      if (dir[k].SqrLength() == 0) dir[k] = dir[k + 1];
    if (dir[0].SqrLength() == 0) return;  // every point on one pixel spot
    std::vector<ViewVertex>& left = ribbon_.left;
    std::vector<ViewVertex>& right = ribbon_.right;
    left.resize(n);
    right.resize(n);
    for (size_t i = 0; i < n; ++i) {
      bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
      // Segment i starts at point i, so the one arriving there is i - 1. Adding segments before
      // the modulo makes point 0 of a loop use the last segment.
      Vec2 dp = dir[hasPrev ? (i + segments - 1) % segments : 0];
      Vec2 dn = dir[hasNext ? i % segments : segments - 1];
      Vec2 d = (hasPrev && hasNext) ? (dp + dn).Normalized() : (hasPrev ? dp : dn);
      if (d.SqrLength() == 0) d = dn;  // a hairpin: fall back to the next segment
      Vec2 perp{-d.y, d.x};
      // Longer offsets at corners keep the width; capped so hairpins do not spike.
      float cosHalf = Vec2::Dot(perp, Vec2{-dn.y, dn.x});
      // cosHalf is the cosine of half the turn. A right-angle corner has 0.707, which stretches
      // the offset 1.41 times, and the floor of 0.25 stops it at four times.
      float h = 0.5f * widths[i] * view_.PixelsPerUnit(v[i].p.z) / std::max(cosHalf, 0.25f);
      left[i] = offset(v[i], s[i], perp * h, 1);
      right[i] = offset(v[i], s[i], perp * -h, 0);
    }
    for (size_t k = 0; k < segments; ++k) {
      size_t i = k, j = (k + 1) % n;
      // Neighbouring quads use the same left and right points where they meet, so corners show
      // neither gaps nor overlaps.
      ViewVertex quad[4] = {left[i], left[j], right[j], right[i]};
      Emit(quad, 4, texture, (v[i].p.z + v[j].p.z) * 0.5f, order);
    }
    return;
  }
  // Reached when some point lies before the near plane and cannot be projected. Each segment is
  // then cut and widened on its own, with square ends in place of mitres.
  for (size_t k = 0; k < segments; ++k) {
    size_t i = k, j = (k + 1) % n;
    ViewVertex a = v[i], b = v[j];
    float wa = widths[i], wb = widths[j];
    if (a.p.z < view_.nearClip && b.p.z < view_.nearClip) continue;
    if (a.p.z < view_.nearClip || b.p.z < view_.nearClip) {
      // Exactly one end is before the plane, so the divisor is not zero. With the plane at 0.3 and
      // depths -0.7 and 1.3, t is 1 / 2 = 0.5, and the width is blended at the same spot.
      float t = (view_.nearClip - a.p.z) / (b.p.z - a.p.z);
      ViewVertex cut = LerpVertex(a, b, t);
      float wc = Mathf::LerpUnclamped(wa, wb, t);
      if (a.p.z < view_.nearClip) {
        a = cut;
        wa = wc;
      } else {
        b = cut;
        wb = wc;
      }
    }
    Vec3 sa = view_.ViewToScreen(a.p), sb = view_.ViewToScreen(b.p);
    Vec2 dir = (sb.XY() - sa.XY()).Normalized();
    // A segment seen end on covers no length on screen, so there is no side to widen it towards.
    if (dir.SqrLength() == 0) continue;
    Vec2 perp{-dir.y, dir.x};
    float ha = 0.5f * wa * view_.PixelsPerUnit(a.p.z), hb = 0.5f * wb * view_.PixelsPerUnit(b.p.z);
    ViewVertex quad[4] = {offset(a, sa, perp * ha, 1), offset(b, sb, perp * hb, 1),
                          offset(b, sb, perp * -hb, 0), offset(a, sa, perp * -ha, 0)};
    Emit(quad, 4, texture, (a.p.z + b.p.z) * 0.5f, order);
  }
}

void DrawList::AddBillboard(Vec3 center, float size, Color color, SDL_Texture* texture, int order) {
  const float h = 0.5f * size;
  AddBillboard(center, {h, 0}, {0, h}, color, texture, order);
}

void DrawList::AddBillboard(Vec3 center, Vec2 halfX, Vec2 halfY, Color color,
                            SDL_Texture* texture, int order, bool round) {
  Vec3 c = view_.ToView(center);
  // The card is parallel to the view plane, so all its corners share the centre's depth and this
  // one test settles near and far for the whole shape.
  if (c.z < view_.nearClip || c.z > view_.farClip) return;
  const Vec3 x{halfX.x, halfX.y, 0}, y{halfY.x, halfY.y, 0};
  if (round) {
    // Corners at 1 / cos(22.5°) from the middle, so the edges touch the circle.
    constexpr float kOut = 1.0823922f;
    static const Vec2 kCorner[8] = {
        {0.9238795f * kOut, 0.3826834f * kOut},   {0.3826834f * kOut, 0.9238795f * kOut},
        {-0.3826834f * kOut, 0.9238795f * kOut},  {-0.9238795f * kOut, 0.3826834f * kOut},
        {-0.9238795f * kOut, -0.3826834f * kOut}, {-0.3826834f * kOut, -0.9238795f * kOut},
        {0.3826834f * kOut, -0.9238795f * kOut},  {0.9238795f * kOut, -0.3826834f * kOut}};
    // The scaled corners lie at 1 and about 0.414, so the octagon stays inside the full quad. A
    // corner at (1, 0.414) reads the texture at about (1, 0.707), just where the quad would.
    ViewVertex oct[8];
    for (int i = 0; i < 8; ++i)
      oct[i] = {c + x * kCorner[i].x + y * kCorner[i].y, color,
                {0.5f + 0.5f * kCorner[i].x, 0.5f + 0.5f * kCorner[i].y}};
    Emit(oct, 8, texture, c.z, order);
    return;
  }
  ViewVertex quad[4] = {{c - x - y, color, {0, 0}},
                        {c + x - y, color, {1, 0}},
                        {c + x + y, color, {1, 1}},
                        {c - x + y, color, {0, 1}}};
  Emit(quad, 4, texture, c.z, order);
}

void DrawList::Flush() {
  SDL_Renderer* renderer = renderer_;
  if (!renderer || tris_.empty()) return;
  // Lower order comes first whatever the depth, and within one order the larger depth is drawn
  // first so that nearer shapes cover it.
  std::sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) {
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    return x.seq < y.seq;
  });
  std::vector<SDL_Vertex>& verts = verts_;
  verts.clear();
  // Copied after the sort, so triangle i starts at vertex 3 * i, which the draw call below relies
  // on.
  for (const Tri& t : tris_) verts.insert(verts.end(), t.v, t.v + 3);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  size_t start = 0;
  // Runs one step past the end so the last run is drawn too. For textures A, A, B it draws 6
  // vertices at i = 2 and 3 more at i = 3. Only neighbours are joined, which keeps the sorted
  // order.
  for (size_t i = 1; i <= tris_.size(); ++i)
    if (i == tris_.size() || tris_[i].texture != tris_[start].texture) {
      SoftwareRaster::Draw(renderer, tris_[start].texture, verts.data() + start * 3,
                           static_cast<int>((i - start) * 3), nullptr, 0);
      start = i;
    }
  tris_.clear();
}

}  // namespace engine
