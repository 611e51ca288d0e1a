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
  // At most a point a frame: a trail of `time` scaled seconds at 60 fps, with room for the
  // game's slow motion (a fifth of normal speed).
  points_.reserve(static_cast<size_t>(std::clamp(time, 0.0f, 10.0f) * 60 * 5) + 8);
}

void TrailRenderer::OnLateTick() {
  float now = world().time();
  // The oldest points leave from the front; a vector keeps its storage where a deque would
  // take and free blocks as the trail moves.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].born > time) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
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
