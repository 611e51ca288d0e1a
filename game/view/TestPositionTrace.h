// Test content only: writes an object's world position to the sim trace at a steady rhythm.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor::View {

// Emits {"ev":"probe","name":…,"pos":[x,y,z]}.
class TestPositionTrace : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  // Real seconds between two lines.
  float interval = 0.1f;

  static void Describe(engine::TypeBuilder<TestPositionTrace>& t) {
    t.Field("target", &TestPositionTrace::target).Field("interval", &TestPositionTrace::interval);
  }

 protected:
  void OnTick() override;

 private:
  float sinceLast = 0;
};

}  // namespace Vantor::View
