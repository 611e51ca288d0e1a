// A viewport over a larger content rectangle, moved by dragging or by a normalised position.
#pragma once

#include "core/Event.h"
#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Registry.h"
#include "ui/UiRect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: this object's own rectangle
  bool horizontal = false;
  bool vertical = true;
  // Finger travel (pixels) before a press turns into a drag and stops being a click.
  float dragThreshold = 10;
  // Fires with the normalised position after every change by dragging or setting.
  Event<Vec2> valueChanged;

  static void Describe(TypeBuilder<ScrollRect>& t);

  // 1 shows the top of the content, 0 its bottom; 1 when the content fits the viewport.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float p);
  // 0 shows the left of the content, 1 its right; 0 when it fits.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float p);

  // Moves the content by a pointer delta in pixels, kept inside the scroll range.
  void DragBy(Vec2 pixels);

 private:
  bool Rects(UiRect& content, UiRect& view, Vec2& contentParentPpu) const;
  void SetPosition(int axis, float p);
  float Position(int axis) const;
};

}  // namespace engine
