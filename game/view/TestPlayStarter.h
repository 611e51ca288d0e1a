// Test content only: starts play as the screen manager would, so scenarios need no screens.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace Vantor::View {

class TestPlayStarter : public engine::Component {
 public:
  // Scaled seconds after its start step; the hero must have subscribed to the start event.
  float delay = 0.1f;

  static void Describe(engine::TypeBuilder<TestPlayStarter>& t) {
    t.Field("delay", &TestPlayStarter::delay);
  }

 protected:
  void OnBegin() override;

 private:
  engine::Routine StartAfterDelay();
};

}  // namespace Vantor::View
