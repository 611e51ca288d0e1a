/*
 * Registers an overlay while the indicator is active and rebuilds the arrows on every draw, so
 * nothing is cached between frames. The overlay projects each enabled marker, drops those on
 * screen, clips the direction to an inset rectangle and fills a triangle there. The callback
 * captures `this`, so deactivation has to remove the overlay.
 */
#include "ui/OffScreenIndicator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "ui/OffScreenMarker.h"

namespace engine {

void OffScreenMarker::Describe(TypeBuilder<OffScreenMarker>& t) {
  t.Field("color", &OffScreenMarker::color);
}

void OffScreenIndicator::Describe(TypeBuilder<OffScreenIndicator>& t) {
  t.Field("size", &OffScreenIndicator::size).Field("margin", &OffScreenIndicator::margin);
}

std::vector<OffScreenIndicator::Arrow> OffScreenIndicator::Arrows(int width, int height) const {
  std::vector<Arrow> out;
  Camera* cam = Camera::Main(world());
  if (!cam || width <= 0 || height <= 0) return out;
  const Vec2 centre{width * 0.5f, height * 0.5f};
  // Half extents of the inset rectangle, at least 1 so that a margin larger than half the screen
  // cannot turn the arrows round.
  const float hx = std::max(1.0f, centre.x - margin), hy = std::max(1.0f, centre.y - margin);
  for (OffScreenMarker* m : world().FindObjectsOfType<OffScreenMarker>()) {
    if (!m->IsActiveAndEnabled()) continue;
    Vec3 s = cam->WorldToScreenPoint(m->transform().position());
    Vec2 d{s.x - centre.x, s.y - centre.y};
    // Behind the camera the projection flips; point the other way.
    if (s.z < 0) d = -d;
    bool onScreen = s.z > 0 && s.x >= 0 && s.x <= width && s.y >= 0 && s.y <= height;
    // A marker behind the camera can project exactly onto the centre, which leaves no direction to
    // normalise.
    if (onScreen || d.SqrLength() < 1e-6f) continue;
    // Where the ray from the centre leaves the inset screen rectangle.
    float k = std::min(hx / std::max(std::fabs(d.x), 1e-6f), hy / std::max(std::fabs(d.y), 1e-6f));
    out.push_back({centre + d * k, d.Normalized(), m});
  }
  return out;
}

void OffScreenIndicator::OnActivate() {
  overlay_ = RenderSystem::Of(world()).AddOverlay(150, [this](SDL_Renderer& r, int w, int h) {
    for (const Arrow& a : Arrows(w, h)) {
      Vec2 back = a.tip - a.direction * size;
      Vec2 side{-a.direction.y * size * 0.45f, a.direction.x * size * 0.45f};
      Color c = a.marker->color;
      SDL_Color sc{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                   static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)};
      // Screen space here has y down.
      auto v = [&](Vec2 p) { return SDL_Vertex{{p.x, static_cast<float>(h) - p.y}, sc, {0, 0}}; };
      SDL_Vertex tri[3] = {v(a.tip), v(back + side), v(back - side)};
      SDL_RenderGeometry(&r, nullptr, tri, 3, nullptr, 0);
    }
  });
}

void OffScreenIndicator::OnDeactivate() {
  // 0 means no overlay is registered, so a repeated call does nothing.
  if (overlay_) RenderSystem::Of(world()).RemoveOverlay(overlay_);
  overlay_ = 0;
}

}  // namespace engine

ENGINE_COMPONENT(engine::OffScreenMarker)
ENGINE_COMPONENT(engine::OffScreenIndicator)
