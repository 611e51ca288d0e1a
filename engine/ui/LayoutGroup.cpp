/*
 * Gives the concrete groups their shared fields, the list of children to arrange and the way to
 * place one. Children refills a single member vector on every call.
 */
#include "ui/LayoutGroup.h"

#include "scene/Transform.h"
#include "ui/RectTransform.h"

namespace engine {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("fitToContent", &LayoutGroup::fitToContent);
}

const std::vector<RectTransform*>& LayoutGroup::Children() const {
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    GameObject& c = transform().GetChild(i)->gameObject();
    if (!c.activeSelf()) continue;
    if (auto* rt = c.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  // Anchored to the parent's upper-left corner with y pointing up, hence the minus: pivot (0.5,
  // 0.5) and size 100 x 40 at (10, 20) give (60, -40).
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                            -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

ENGINE_COMPONENT(LayoutGroup)

}  // namespace engine
