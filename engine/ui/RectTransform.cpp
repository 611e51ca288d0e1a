/*
 * Turns anchors, pivot, size and position into a pixel rectangle by recursion: ParentFrame climbs
 * to the nearest ancestor with a canvas or a RectTransform, and Resolve places each element inside
 * the frame found. Nothing is cached, so every query walks the chain again and sees current
 * values. The setters work backwards from the parent's size to a new sizeDelta.
 */
#include "ui/RectTransform.h"

#include <cmath>

#include "scene/Input.h"
#include "scene/Transform.h"
#include "ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

// With a parent 800 wide at x = 0, centred anchors and pivot, sizeDelta 100 and 2 pixels per unit,
// w is 200, the pivot lands at 400 and the left edge at 300. A scale of 0.5 makes w 100 and the
// left edge 350, so the pivot stays put.
UiRect RectTransform::Resolve(const UiRect& parent, Vec2 parentPpu, Vec2& ppu) const {
  Vec3 scale = transform().localScale();
  Vec3 offset = transform().localPosition();
  float ax0 = parent.x + anchorMin.x * parent.width;
  float ax1 = parent.x + anchorMax.x * parent.width;
  float ay0 = parent.y + anchorMin.y * parent.height;
  float ay1 = parent.y + anchorMax.y * parent.height;
  float w = (ax1 - ax0) + sizeDelta.x * parentPpu.x;
  float h = (ay1 - ay0) + sizeDelta.y * parentPpu.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + (anchoredPosition.x + offset.x) * parentPpu.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + (anchoredPosition.y + offset.y) * parentPpu.y;
  w *= scale.x;
  h *= scale.y;
  // The sign of the scale survives here although the rectangle is made positive below, so callers
  // that divide by it take the absolute value.
  ppu = {parentPpu.x * scale.x, parentPpu.y * scale.y};
  UiRect r{px - pivot.x * w, py - pivot.y * h, w, h};
  // A negative scale mirrors the element; keep the rectangle itself well formed.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

void RectTransform::ParentFrame(UiRect& rect, Vec2& ppu) const {
  if (auto* c = gameObject().GetComponent<Canvas>()) {
    // The canvas object itself spans the screen (a world canvas: its own rectangle).
    rect = c->screenRect();
    ppu = {1, 1};
    return;
  }
  // Ancestors with neither component are skipped and their transforms add nothing. The canvas is
  // tested first because an object may carry both.
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().GetComponent<Canvas>()) {
      rect = c->screenRect();
      float s = c->scale();
      ppu = {s, s};
      return;
    }
    if (auto* r = p->gameObject().GetComponent<RectTransform>()) {
      Vec2 gp;
      UiRect gr;
      r->ParentFrame(gr, gp);
      rect = r->Resolve(gr, gp, ppu);
      return;
    }
  }
  // Without a canvas above, the whole screen is the parent, at one pixel per unit.
  rect = {0, 0, float(Input::screenWidth()), float(Input::screenHeight())};
  ppu = {1, 1};
}

UiRect RectTransform::ScreenRect() const {
  if (auto* c = gameObject().GetComponent<Canvas>()) return c->screenRect();
  UiRect pr;
  Vec2 pp, own;
  ParentFrame(pr, pp);
  return Resolve(pr, pp, own);
}

Vec2 RectTransform::PixelsPerUnit() const {
  if (auto* c = gameObject().GetComponent<Canvas>()) return {c->scale(), c->scale()};
  UiRect pr;
  Vec2 pp, own;
  ParentFrame(pr, pp);
  Resolve(pr, pp, own);
  return own;
}

Vec2 RectTransform::Size() const {
  UiRect r = ScreenRect();
  Vec2 ppu = PixelsPerUnit();
  return {ppu.x != 0 ? r.width / std::abs(ppu.x) : 0, ppu.y != 0 ? r.height / std::abs(ppu.y) : 0};
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Vec2 RectTransform::ParentSize() const {
  UiRect pr;
  Vec2 pp;
  ParentFrame(pr, pp);
  return {pp.x != 0 ? pr.width / std::abs(pp.x) : 0, pp.y != 0 ? pr.height / std::abs(pp.y) : 0};
}

void RectTransform::SetAnchorPoint(Vec2 anchor) {
  // The size must be measured before the anchors change, since the anchor span is part of it.
  // Stretched over a parent of 400 with sizeDelta -20, the element keeps its size by getting
  // sizeDelta 380.
  Vec2 size = SizeIn(ParentSize());
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
  Vec2 parentSize = ParentSize();
  // The inverse of SizeIn: 380 wanted across a full stretch of 400 gives -20.
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parentSize.x,
               size.y - (anchorMax.y - anchorMin.y) * parentSize.y};
}

ENGINE_COMPONENT(RectTransform)

}  // namespace engine
