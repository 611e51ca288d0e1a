/*
 * Turns a stored list of points into a ribbon. Both bounds and Draw start with WorldPositionsInto,
 * which fills points_ with world-space points; Draw then works out a width and colour for each and
 * passes them to DrawList::AddRibbon. These const methods write to shared mutable buffers, so they
 * must not run on one object from two threads at once.
 */
#include "render/LineRenderer.h"

#include <algorithm>

#include "math/Mathf.h"

namespace engine {

LineRenderer::~LineRenderer() = default;

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Base<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int count) {
  // New points repeat the last one, so a lengthened line does not jump to the origin. A negative
  // count empties the list.
  positions.resize(std::max(0, count), positions.empty() ? Vec3{} : positions.back());
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  std::vector<Vec3> out;
  WorldPositionsInto(out);
  return out;
}

void LineRenderer::WorldPositionsInto(std::vector<Vec3>& out) const {
  out.clear();
  if (useWorldSpace) {
    out.insert(out.end(), positions.begin(), positions.end());
    return;
  }
  Mat4 m = transform().localToWorldMatrix();
  for (Vec3 p : positions) out.push_back(m.MultiplyPoint(p));
}

Bounds LineRenderer::bounds() const {
  std::vector<Vec3>& pts = points_;
  WorldPositionsInto(pts);
  if (pts.empty()) return {transform().position(), {}};
  Bounds b{pts[0], {}};
  for (Vec3 p : pts) b.Encapsulate(p);
  // The strip reaches half its width to either side, so the wider end sets the margin: widths 0.1
  // and 0.3 with multiplier 2 give 0.3.
  float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vec3(pad, pad, pad);
  return b;
}

void LineRenderer::Draw(DrawList& list) const {
  std::vector<Vec3>& pts = points_;
  WorldPositionsInto(pts);
  size_t n = pts.size();
  if (n < 2) return;
  const Material& mat = DrawMaterial(0);
  std::vector<float>& widths = widths_;
  std::vector<Color>& colors = colors_;
  widths.resize(n);
  colors.resize(n);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / float(n - 1);
    widths[i] = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier;
    // The material tint goes in here because AddRibbon takes finished colours and no material.
    colors[i] = mat.Shade(Color::Lerp(startColor, endColor, t));
  }
  list.AddRibbon(pts, widths, colors, loop,
                 mat.texture ? mat.texture->For(list.renderer()) : nullptr, sortingOrder);
}

ENGINE_COMPONENT(LineRenderer)

}  // namespace engine
