/*
 * Derives a column count, measures the resulting block of cells, optionally fits the element's
 * height to it, and then places each child by its index, at column i % cols and row i / cols.
 */
#include "ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(int count) const {
  int k = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return k;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows take 3 columns.
      return std::max(1, (count + k - 1) / k);
    case Constraint::Flexible:
      break;
  }
  auto* self = gameObject().GetComponent<RectTransform>();
  float inner = self ? self->Size().x - padding.left - padding.right : 0;
  float step = cellSize.x + spacing.x;
  // A row has one gap fewer than columns, so one gap is added before dividing: inner 320, cell 100
  // and spacing 10 give 330 / 110 = 3. The 1e-4 keeps rounding error from losing a column that
  // fits exactly.
  return step > 0 ? std::max(1, int(std::floor((inner + spacing.x) / step + 1e-4f))) : 1;
}

void GridLayoutGroup::Apply() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  const auto& kids = Children();
  int n = static_cast<int>(kids.size());
  // Stays at least 1 without children, and is capped at n so that alignment measures only the
  // columns in use.
  int cols = std::min(Columns(n), std::max(n, 1));
  int rows = n > 0 ? (n + cols - 1) / cols : 0;
  Vec2 block{cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
             rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  Vec2 own = self->Size();
  if (fitToContent) {
    own.y = block.y + padding.top + padding.bottom;
    // Only the height changes, so the column count taken from the width still holds.
    self->SetSizeWithCurrentAnchors(own);
  }
  Vec2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
  Vec2 f = AlignmentFractions(childAlignment);
  Vec2 origin{padding.left + (inner.x - block.x) * f.x, padding.top + (inner.y - block.y) * f.y};
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    Place(*kids[i],
          {origin.x + c * (cellSize.x + spacing.x), origin.y + r * (cellSize.y + spacing.y)},
          cellSize);
  }
}

ENGINE_COMPONENT(GridLayoutGroup)

}  // namespace engine
