#include "render/TrailRenderer.h"

#include <algorithm>

#include "math/Mathf.h"
#include "scene/World.h"

namespace engine {

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
  t.Base<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnActivate() {
  Renderer::OnActivate();
  points_.clear();
}

void TrailRenderer::OnLateTick() {
  float now = world().time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  Vec3 p = transform().position();
  if (points_.empty() || Vec3::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
  Bounds b{transform().position(), {}};
  for (const Point& p : points_) b.Encapsulate(p.position);
  float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vec3(pad, pad, pad);
  return b;
}

void TrailRenderer::Draw(DrawList& list) const {
  if (points_.empty()) return;
  float now = world().time();
  const Material& mat = DrawMaterial(0);
  std::vector<Vec3>& pts = drawPoints_;
  std::vector<float>& widths = drawWidths_;
  std::vector<Color>& colors = drawColors_;
  pts.clear();
  widths.clear();
  colors.clear();
  auto add = [&](Vec3 p, float born) {
    float t = time > 0 ? Mathf::Clamp01((now - born) / time) : 1;
    pts.push_back(p);
    widths.push_back(Mathf::LerpUnclamped(startWidth, endWidth, t));
    colors.push_back(mat.Shade(Color::Lerp(startColor, endColor, t)));
  };
  for (const Point& p : points_) add(p.position, p.born);
  if (emitting) add(transform().position(), now);
  list.AddRibbon(pts, widths, colors, false,
                 mat.texture ? mat.texture->For(list.renderer()) : nullptr, sortingOrder);
}

ENGINE_COMPONENT(TrailRenderer)

}  // namespace engine
