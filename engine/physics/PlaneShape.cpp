/*
 * Reduces collider forms to circles and small convex polygons in the play plane, appended to the
 * caller's list. Polygons pass through AddConvex, where HullInto puts the points in
 * counter-clockwise order and AddHull drops thin results and splits long ones. AddOutline first
 * cuts a possibly concave outline into triangles, so that it can take the same path.
 */
#include "physics/PlaneShape.h"

#include <algorithm>
#include <cmath>

namespace engine::PlaneShapes {

namespace {

// Below this a polygon is too thin to give Box2D a stable shape.
constexpr float kMinArea = 1e-6f;
// Must not exceed PlanePoints::kCapacity, whose push_back silently drops further points.
constexpr size_t kMaxPoints = 8;

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points; the modulo closes the outline from the last
// point to the first.
float SignedArea(const Vec2* p, size_t n) {
  float a = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

float SignedArea(const std::vector<Vec2>& p) { return SignedArea(p.data(), p.size()); }

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

namespace {

// The hull of p[0..n) into h (room for 2n points), sorting p in place; returns its size.
size_t HullInto(Vec2* p, size_t n, Vec2* h) {
  // The chains below need points sorted by x, then y. This also puts equal points side by side,
  // the only place std::unique finds them.
  std::sort(p, p + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  n = static_cast<size_t>(
      std::unique(p, p + n, [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-10f; }) - p);
  if (n < 3) {
    std::copy(p, p + n, h);
    return n;
  }
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
    h[k++] = p[i];
  }
  // The way back builds the upper chain. Starting t at k + 1 keeps it from popping the end of the
  // lower chain, and its last push repeats p[0], hence k - 1 below. Collinear input ends up with 2
  // points, which AddHull drops.
  for (size_t i = n - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
    h[k++] = p[i];
  }
  return k - 1;
}

void AddHull(const Vec2* hull, size_t n, std::vector<PlaneShape>& out) {
  if (n < 3 || SignedArea(hull, n) < kMinArea) return;
  if (n <= kMaxPoints) {
    PlaneShape s;
    for (size_t i = 0; i < n; ++i) s.points.push_back(hull[i]);
    out.push_back(s);
    return;
  }
  // A fan of pieces sharing the first point keeps every piece convex.
  for (size_t start = 1; start + 1 < n; start += kMaxPoints - 2) {
    Vec2 piece[kMaxPoints] = {hull[0]};
    size_t count = 1;
    for (size_t i = start; i < n && count < kMaxPoints; ++i) piece[count++] = hull[i];
    if (count >= 3 && SignedArea(piece, count) >= kMinArea) {
      PlaneShape s;
      for (size_t i = 0; i < count; ++i) s.points.push_back(piece[i]);
      out.push_back(s);
    }
  }
}

}  // namespace

std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
  std::vector<Vec2> h(2 * p.size());
  h.resize(HullInto(p.data(), p.size(), h.data()));
  return h;
}

void AddConvex(const Vec2* points, size_t count, std::vector<PlaneShape>& out) {
  // Boxes and capsules stay on the stack; only long mesh outlines need the heap.
  constexpr size_t kInPlace = 16;
  if (count <= kInPlace) {
    // HullInto sorts its input, so it works on a copy; h has the 2n room it asks for.
    Vec2 p[kInPlace], h[2 * kInPlace];
    std::copy(points, points + count, p);
    AddHull(h, HullInto(p, count, h), out);
    return;
  }
  std::vector<Vec2> hull = ConvexHull(std::vector<Vec2>(points, points + count));
  AddHull(hull.data(), hull.size(), out);
}

void AddOutline(std::vector<Vec2> poly, std::vector<PlaneShape>& out) {
  if (poly.size() < 3) return;
  // The ear test reads a positive Cross as a convex corner, which holds only for counter-clockwise
  // order.
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  std::vector<size_t> idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Ear clipping; a self-crossing outline runs out of ears and keeps what was cut so far.
  size_t guard = idx.size() * idx.size();
  while (idx.size() > 3 && guard-- > 0) {
    bool cut = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      Vec2 a = poly[idx[(i + idx.size() - 1) % idx.size()]];
      Vec2 b = poly[idx[i]];
      Vec2 c = poly[idx[(i + 1) % idx.size()]];
      if (Cross(a, b, c) <= 1e-9f) continue;
      bool empty = true;
      for (size_t j = 0; j < idx.size() && empty; ++j) {
        Vec2 q = poly[idx[j]];
        // Compared by value, not index, so a repeated vertex at a corner of the ear doesn't block
        // it.
        if (q == a || q == b || q == c) continue;
        empty = !InTriangle(q, a, b, c);
      }
      if (!empty) continue;
      AddConvex({a, b, c}, out);
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) break;
  }
  if (idx.size() == 3) AddConvex({poly[idx[0]], poly[idx[1]], poly[idx[2]]}, out);
}

void AddBox(const Mat4& m, Vec3 c, Vec3 h, std::vector<PlaneShape>& out) {
  Vec2 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 is +x, -y, +z. Corners that land together in the plane
    // are merged by the hull.
    Vec3 p{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
           c.z + ((i & 4) ? h.z : -h.z)};
    corners[i] = m.MultiplyPoint(p).XY();
  }
  AddConvex(corners, 8, out);
}

void AddCapsule(Vec3 a3, Vec3 b3, float r, std::vector<PlaneShape>& out) {
  Vec2 a = a3.XY(), b = b3.XY();
  Vec2 d = b - a;
  float len = d.Length();
  if (r <= 0) return;
  if (len < 1e-4f) {
    out.push_back(PlaneShape::Circle((a + b) * 0.5f, r));
    return;
  }
  // The axis turned a quarter and scaled to r: d = (4,0) with r = 0.5 gives (0,0.5), half the
  // width of the middle rectangle.
  Vec2 n = Vec2{-d.y, d.x} / len * r;
  AddConvex({a + n, a - n, b - n, b + n}, out);
  out.push_back(PlaneShape::Circle(a, r));
  out.push_back(PlaneShape::Circle(b, r));
}

}  // namespace engine::PlaneShapes
