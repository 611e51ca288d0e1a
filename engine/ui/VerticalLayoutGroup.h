// Children top to bottom in sibling order.
#pragma once

#include "ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<LinearLayoutGroup>(); }
};

}  // namespace engine
