// Placement of a UI element inside its parent's rectangle: anchors, pivot, size and position.
// It sits beside the object's Transform, whose local position adds an offset (in parent
// units) and whose local scale scales the element about its pivot; rotation is not used.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  // Fractions of the parent rectangle; equal min and max pin a point, unequal ones stretch.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size beyond the anchor box, in parent units (the full size when the anchors meet).
  Vec2 sizeDelta{100, 100};
  // Pivot position relative to the anchor reference point, in parent units.
  Vec2 anchoredPosition;

  static void Describe(TypeBuilder<RectTransform>& t);

  // Where this element is on screen now, from the chain of parent rectangles up to its
  // canvas (the whole screen at the canvas scale); pixels, origin bottom-left.
  UiRect ScreenRect() const;
  // Pixels per unit of this element's own space (canvas scale times the scales down to it).
  Vec2 PixelsPerUnit() const;
  // Size in own units (what child anchors divide).
  Vec2 Size() const;
  // The canvas this element belongs to (nearest ancestor, self included), or nullptr.
  Canvas* canvas() const;

  // Sets anchors and pivot to one point (keeping the size), as layout groups do.
  void SetAnchorPoint(Vec2 anchor);
  void SetSizeWithCurrentAnchors(Vec2 size);

  // Places this element inside a parent rect with `parentPpu` pixels per parent unit;
  // `ppu` receives this element's own pixels per unit.
  UiRect Resolve(const UiRect& parent, Vec2 parentPpu, Vec2& ppu) const;
  // Size in parent units for a parent of `parentSize` units.
  Vec2 SizeIn(Vec2 parentSize) const;

 private:
  Vec2 ParentSize() const;
  void ParentFrame(UiRect& rect, Vec2& ppu) const;
};

}  // namespace engine
