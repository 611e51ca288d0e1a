// The demonstration script of the lesson that sweeps the aim while holding, then releases.
#pragma once

#include "modes/tutorial/TutorialElement.h"

namespace Vantor {

class Tutorial3 : public TutorialElement {
 public:
  static void Describe(engine::TypeBuilder<Tutorial3>& t);

  void Init() override;
};

}  // namespace Vantor
