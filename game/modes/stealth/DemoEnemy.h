// A showcase of the vision cone: slides back and forth along x and turns its cone to the alert
// look while the cone sees something tagged "Player". Used by the stealth sandbox scene only.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Stealth {

class LineOfSight;

class DemoEnemy : public engine::Component {
 public:
  float _movementSpeed = -5;

  static void Describe(engine::TypeBuilder<DemoEnemy>& t);

 protected:
  void OnBegin() override;
  void OnPhysicsTick() override;
  void OnTick() override;

 private:
  engine::Handle<LineOfSight> _lineOfSight;
};

}  // namespace Vantor::Stealth
