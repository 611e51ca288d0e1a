// The one-time tutorial intro panel: its start button closes it for good.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

class TutorialScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialScreen>& t);

  // Closes the panel and stores that the tutorial has been seen.
  void ClickStart();
};

}  // namespace Vantor::UI
