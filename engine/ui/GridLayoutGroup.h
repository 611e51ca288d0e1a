// Children in equal cells, filled row by row from the upper left.
#pragma once

#include "ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  static void Describe(TypeBuilder<GridLayoutGroup>& t);
  void Apply() override;
  // Columns used for `count` children in the current width.
  int Columns(int count) const;
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
  static constexpr std::pair<GridLayoutGroup::Constraint, const char*> values[] = {
      {GridLayoutGroup::Constraint::Flexible, "Flexible"},
      {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
      {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}};
};

}  // namespace engine
