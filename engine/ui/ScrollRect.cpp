/*
 * Scrolls by moving the content's anchoredPosition and stores no scroll position of its own.
 * Position derives the normalised value from the two screen rectangles, SetPosition inverts that
 * formula, and DragBy combines both. Measurements are in pixels and are converted to the units of
 * the content's parent just before the move.
 */
#include "ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "ui/RectTransform.h"

namespace engine {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("dragThreshold", &ScrollRect::dragThreshold)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

bool ScrollRect::Rects(UiRect& c, UiRect& v, Vec2& ppu) const {
  RectTransform* ct = content.Get();
  RectTransform* vt = viewport ? viewport.Get() : gameObject().GetComponent<RectTransform>();
  if (!ct || !vt) return false;
  c = ct->ScreenRect();
  v = vt->ScreenRect();
  Vec2 own = ct->PixelsPerUnit();
  Vec3 s = ct->transform().localScale();
  // anchoredPosition is in parent units, so the content's own scale is divided out again. A zero
  // scale leaves 0 here, and SetPosition then skips the move.
  ppu = {s.x != 0 ? own.x / s.x : own.x, s.y != 0 ? own.y / s.y : own.y};
  return true;
}

float ScrollRect::Position(int axis) const {
  UiRect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return axis == 1 ? 1.f : 0.f;
  if (axis == 1) {
    float range = c.height - v.height;
    // Below half a pixel of overflow the content counts as fitting, which also keeps the division
    // away from zero.
    if (range <= 0.5f) return 1;
    return (v.y - c.y) / range;
  }
  float range = c.width - v.width;
  if (range <= 0.5f) return 0;
  return (v.x - c.x) / range;
}

void ScrollRect::SetPosition(int axis, float p) {
  UiRect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  RectTransform* ct = content.Get();
  if (axis == 1) {
    float range = std::max(0.f, c.height - v.height);
    // At 1 the content's top meets the viewport's top, at 0 the bottoms meet.
    float wantBottom = range > 0 ? v.y - p * range : v.yMax() - c.height;
    if (ppu.y != 0) ct->anchoredPosition.y += (wantBottom - c.y) / ppu.y;
  } else {
    float range = std::max(0.f, c.width - v.width);
    float wantLeft = v.x - p * range;
    if (ppu.x != 0) ct->anchoredPosition.x += (wantLeft - c.x) / ppu.x;
  }
  // The event carries positions measured after the move, and fires even when the content did not
  // shift.
  valueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const { return Position(1); }
float ScrollRect::horizontalNormalizedPosition() const { return Position(0); }
void ScrollRect::SetVerticalNormalizedPosition(float p) { SetPosition(1, p); }
void ScrollRect::SetHorizontalNormalizedPosition(float p) { SetPosition(0, p); }

void ScrollRect::DragBy(Vec2 pixels) {
  UiRect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  // Moving the finger up moves the content up, which shows what is further down.
  if (vertical && c.height > v.height) {
    float range = c.height - v.height;
    // With a range of 600, dragging up by 60 lowers the position by 0.1. A drag that scrolls both
    // axes fires valueChanged twice.
    SetPosition(1, std::clamp(Position(1) - pixels.y / range, 0.f, 1.f));
  }
  if (horizontal && c.width > v.width) {
    float range = c.width - v.width;
    SetPosition(0, std::clamp(Position(0) - pixels.x / range, 0.f, 1.f));
  }
}

ENGINE_COMPONENT(ScrollRect)

}  // namespace engine
