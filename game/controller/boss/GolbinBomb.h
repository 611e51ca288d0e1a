// The goblin's bomb: held in its hand, thrown out a little way, then homing on the hero until
// it explodes on him, is knocked back to the goblin, or reaches him and goes off.
#pragma once

#include "controller/enemy/ThrowWeapon.h"
#include "math/Vec.h"

namespace Vantor::Controller {

class BossController;

class GolbinBomb : public ThrowWeapon {
 public:
  // Closer than this to the hero, a homing bomb goes off by itself.
  static constexpr float kExplodeDistance = 0.05f;

  // Homing on the hero.
  bool isThrow = false;

  static void Describe(engine::TypeBuilder<GolbinBomb>& t);

  // Arms the volume for `boss`: a knock-back flies home to it.
  void SetBoss(BossController& boss);
  void OnThrow();

  // Where a bomb at `from` homing on `target` is after `step` units: never past the target.
  static engine::Vec3 HomeStep(engine::Vec3 from, engine::Vec3 target, float step);

 protected:
  void OnTick() override;
  void OnDeactivate() override;

 private:
  void ExplodeHere();
};

}  // namespace Vantor::Controller
