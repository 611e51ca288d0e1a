// Children in one row (horizontal) or one column (vertical), `spacing` apart.
#pragma once

#include <vector>

#include "ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // The group sets the children's size on that axis: the inner size across the layout,
  // and along it an equal share when force-expanding.
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  static void Describe(TypeBuilder<LinearLayoutGroup>& t);
  void Apply() override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;                // 0 horizontal, 1 vertical
  std::vector<Vec2> sizes_;  // reused by every Apply
};

}  // namespace engine
