// Marks the duel's result panel; the result screen itself pays and moves on.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

class ResultPvpScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ResultPvpScreen>&) {}
};

}  // namespace Vantor::UI
