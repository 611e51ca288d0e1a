// The coin that pops out of a kicked box and homes in on the hero, paying on arrival.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor {

class CashView : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.4f;
  static constexpr float kFlySpeed = 2.0f;  // a flight lasts 0.5 s of game time

  engine::Handle<engine::Transform> player;  // set while the coin is homing
  float time = 0;
  engine::Vec3 startPos;

  static void Describe(engine::TypeBuilder<CashView>& t);

  // Starts from where the coin is now: pops in, then homes in on `player`.
  void Init(engine::Transform& player);

 protected:
  void OnTick() override;

 private:
  void Arrive();
};

}  // namespace Vantor
