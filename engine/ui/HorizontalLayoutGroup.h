// Children left to right in sibling order.
#pragma once

#include "ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<LinearLayoutGroup>(); }
};

}  // namespace engine
