/*
 * Lays children out in one row or column. Apply first measures each child and the total length,
 * then may resize the element to that length, and last walks a cursor along the axis to place
 * them. One body serves both directions by picking x or y through axis_.
 */
#include "ui/LinearLayoutGroup.h"

#include "scene/GameObject.h"
#include "ui/RectTransform.h"

namespace engine {

void LinearLayoutGroup::Describe(TypeBuilder<LinearLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("spacing", &LinearLayoutGroup::spacing)
      .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
      .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

void LinearLayoutGroup::Apply() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  const auto& kids = Children();
  // Here a is the index of the layout axis and o that of the other; 0 picks x, 1 picks y.
  const int a = axis_, o = 1 - axis_;
  auto at = [](Vec2& v, int i) -> float& { return i == 0 ? v.x : v.y; };
  Vec2 own = self->Size();
  Vec2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  int n = static_cast<int>(kids.size());

  std::vector<Vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0;
  for (RectTransform* k : kids) {
    Vec2 s = k->SizeIn(own);
    // Shares out the length left after the gaps: inner 320, spacing 10 and 3 children give 100
    // each.
    if (control[a] && expand[a] && n > 0) at(s, a) = (at(inner, a) - spacing * (n - 1)) / n;
    if (control[o]) at(s, o) = at(inner, o);
    sizes.push_back(s);
    total += at(s, a);
  }
  if (n > 1) total += spacing * (n - 1);

  if (fitToContent) {
    Vec2 want = own;
    at(want, a) = total + (a == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    self->SetSizeWithCurrentAnchors(want);
    own = want;
    // Recomputed because the alignment below measures free space against the new size.
    inner = {own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
  }

  Vec2 f = AlignmentFractions(childAlignment);
  Vec2 start{padding.left, padding.top};
  // Starts after the padding plus a fraction of the free length: 60 spare at fraction 0.5 adds 30.
  float cursor = at(start, a) + (at(inner, a) - total) * at(f, a);
  for (int i = 0; i < n; ++i) {
    Vec2 pos;
    at(pos, a) = cursor;
    at(pos, o) = at(start, o) + (at(inner, o) - at(sizes[i], o)) * at(f, o);
    Place(*kids[i], pos, sizes[i]);
    cursor += at(sizes[i], a) + spacing;
  }
}

ENGINE_COMPONENT(LinearLayoutGroup)

}  // namespace engine
