/*
 * Reduces every debug shape to coloured line segments in one list. The shape methods all end in
 * AddLine, which appends only while drawing is enabled, so their own early checks just save the
 * work of building corners. Once a frame TakeFrame lets the registered providers push shapes
 * through the same methods, then hands the whole list to its caller.
 */
#include "render/DebugDraw.h"

#include <cmath>

#include "math/Mathf.h"

namespace engine {

void DebugDraw::SetEnabled(bool on) {
  enabled_ = on;
  // Lines still waiting are dropped, so they do not show up when drawing is switched on again
  // later.
  if (!on) lines_.clear();
}

void DebugDraw::AddLine(Vec3 a, Vec3 b, Color color) {
  if (enabled_) lines_.push_back({a, b, color});
}

void DebugDraw::AddCircle(Vec3 center, float radius, Color color, int segments) {
  if (!enabled_ || segments < 3) return;
  std::vector<Vec3> pts;
  for (int i = 0; i < segments; ++i) {
    // The first corner is not repeated at the end, since AddPolygon closes the ring: 4 segments
    // give 0, 90, 180 and 270 degrees.
    float a = 2 * Mathf::PI * i / segments;
    pts.push_back(center + Vec3(std::cos(a), std::sin(a), 0) * radius);
  }
  AddPolygon(pts, color, true);
}

void DebugDraw::AddBox(Vec3 center, Vec2 size, float angleDeg, Color color) {
  if (!enabled_) return;
  float c = std::cos(angleDeg * Mathf::Deg2Rad), s = std::sin(angleDeg * Mathf::Deg2Rad);
  Vec2 h = size * 0.5f;
  std::vector<Vec3> pts;
  for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    Vec2 p{k.x * h.x, k.y * h.y};
    pts.push_back(center + Vec3(p.x * c - p.y * s, p.x * s + p.y * c, 0));
  }
  AddPolygon(pts, color, true);
}

void DebugDraw::AddPolygon(const std::vector<Vec3>& points, Color color, bool closed) {
  if (!enabled_ || points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) AddLine(points[i], points[i + 1], color);
  // With two points the closing line would only retrace the first one.
  if (closed && points.size() > 2) AddLine(points.back(), points.front(), color);
}

void DebugDraw::AddCapsule(Vec3 a, Vec3 b, float radius, Color color) {
  if (!enabled_) return;
  Vec3 axis = b - a;
  Vec3 side = Vec3(-axis.y, axis.x, 0).Normalized() * radius;
  // When a and b share the same x and y there is no direction to turn sideways, so the x axis
  // stands in.
  if (side.SqrLength() == 0) side = {radius, 0, 0};
  AddLine(a + side, b + side, color);
  AddLine(a - side, b - side, color);
  AddCircle(a, radius, color, 16);
  AddCircle(b, radius, color, 16);
}

int DebugDraw::AddProvider(std::function<void(DebugDraw&)> provider) {
  providers_.emplace_back(nextId_, std::move(provider));
  return nextId_++;
}

void DebugDraw::RemoveProvider(int id) {
  std::erase_if(providers_, [id](auto& p) { return p.first == id; });
}

std::vector<DebugDraw::Line> DebugDraw::TakeFrame() {
  if (enabled_) {
    // A provider may remove itself while called.
    auto providers = providers_;
    for (auto& [id, fn] : providers) fn(*this);
  }
  std::vector<Line> out;
  out.swap(lines_);
  return out;
}

}  // namespace engine
