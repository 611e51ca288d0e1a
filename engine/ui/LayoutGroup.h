// Base of the layout groups: places the active children that have a RectTransform, in
// sibling order, inside this element's rectangle less the padding.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/FieldCodec.h"
#include "scene/Registry.h"
#include "ui/UiAlignment.h"

namespace engine {

class RectTransform;

struct UiPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Describe(RecordBuilder<UiPadding>& r) {
    r.Add("left", &UiPadding::left)
        .Add("right", &UiPadding::right)
        .Add("top", &UiPadding::top)
        .Add("bottom", &UiPadding::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  UiPadding padding;
  UiAlignment childAlignment = UiAlignment::UpperLeft;
  // Grows or shrinks this element along the layout direction to hold its children.
  bool fitToContent = false;

  static void Describe(TypeBuilder<LayoutGroup>& t);

  // Positions (and, where the group controls it, sizes) the children now. The UI system
  // calls it each frame before routing the pointer and before drawing.
  virtual void Apply() = 0;

 protected:
  // The active children with a rect, in sibling order; the list is the group's own, valid
  // until the next call.
  const std::vector<RectTransform*>& Children() const;
  // Puts a child's top-left corner at `topLeft` (units from this element's top-left, y
  // down) with the given size.
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);

 private:
  mutable std::vector<RectTransform*> children_;  // reused by every Apply
};

}  // namespace engine
