/*
 * Works out how many pixels one canvas unit covers and how large the canvas is, and keeps the
 * canvas registered with its world's UiSystem while it is active. World-space canvases take their
 * size from WorldCanvas and have scale 1; the others divide the input screen size by the scale.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scene/Input.h"
#include "ui/UiSystem.h"
#include "ui/WorldCanvas.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Guards the divisions and logarithms below; a screen with no size gets scale 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0)
    return 1;
  const float rw = screenWidth / referenceResolution.x;
  const float rh = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // The blend runs on logarithms so that opposite deviations cancel: ratios 2 and 0.5 with m = 0.5
  // give 1, where a plain average would give 1.25. Both ratios are above zero here, as log2 needs.
  const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float lw = std::log2(rw);
  const float lh = std::log2(rh);
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scale() const {
  if (worldSpace()) return 1;
  return ScaleFor(Input::screenWidth(), Input::screenHeight());
}

UiRect Canvas::screenRect() const {
  if (worldSpace()) {
    Vec2 s = WorldCanvas::SizeOf(*this);
    return {0, 0, s.x, s.y};
  }
  return {0, 0, float(Input::screenWidth()), float(Input::screenHeight())};
}

Vec2 Canvas::size() const {
  if (worldSpace()) return WorldCanvas::SizeOf(*this);
  float s = scale();
  return {Input::screenWidth() / s, Input::screenHeight() / s};
}

void Canvas::OnActivate() { UiSystem::Of(world()).AddCanvas(*this); }
void Canvas::OnDeactivate() {
  // No install here: this also runs while the world is torn down.
  if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

ENGINE_COMPONENT(Canvas)

}  // namespace engine
