/*
 * Turns a world-space canvas's position into an upright pixel rectangle for one camera. Place
 * rejects by layer, then by depth, and last by whether the finished rectangle touches the picture.
 * It may therefore have filled `out` even when it returns false, and callers must go by the
 * result.
 */
#include "ui/WorldCanvas.h"

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace engine {

Vec2 WorldCanvas::SizeOf(const Canvas& canvas) {
  auto* rt = canvas.gameObject().GetComponent<RectTransform>();
  if (!rt) return {kDefaultSize, kDefaultSize};
  return {std::max(rt->sizeDelta.x, 0.f), std::max(rt->sizeDelta.y, 0.f)};
}

Vec2 WorldCanvas::PivotOf(const Canvas& canvas) {
  auto* rt = canvas.gameObject().GetComponent<RectTransform>();
  return rt ? rt->pivot : Vec2{0.5f, 0.5f};
}

bool WorldCanvas::Place(const Canvas& canvas, const Camera& camera, const CameraView& view,
                        Placement& out) {
  const int layer = canvas.gameObject().layer();
  if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) return false;
  const Transform& t = canvas.transform();
  const Vec3 at = view.ToView(t.position());
  // Written as a negated range test so that a NaN depth is rejected too.
  if (!(at.z >= view.nearClip && at.z <= view.farClip)) return false;
  // Only the scale's size: a mirrored or upside-down parent still shows the canvas as authored.
  const Vec3 scale = t.lossyScale();
  const float perUnit = view.PixelsPerUnit(at.z);
  out.ppu = {std::abs(scale.x) * perUnit, std::abs(scale.y) * perUnit};
  const Vec2 size = SizeOf(canvas), pivot = PivotOf(canvas);
  const Vec3 p = view.ViewToScreen(at);
  const float w = size.x * out.ppu.x, h = size.y * out.ppu.y;
  // The pivot lands on the projected point: 100 units at 2 pixels each make w 200, and a pivot of
  // 0.5 starts the rectangle 100 pixels left of it.
  out.rect = {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
  out.depth = at.z;
  return out.rect.xMax() > 0 && out.rect.x < view.width && out.rect.yMax() > 0 &&
         out.rect.y < view.height;
}

}  // namespace engine
