// The demonstration script of the lesson that shoots straight at a foe: press, hold, release.
#pragma once

#include "modes/tutorial/TutorialElement.h"

namespace Vantor {

class Tutorial1 : public TutorialElement {
 public:
  static void Describe(engine::TypeBuilder<Tutorial1>& t);

  void Init() override;
};

}  // namespace Vantor
