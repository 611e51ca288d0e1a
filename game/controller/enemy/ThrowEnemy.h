// A foot soldier that throws pooled weapons (axes, bombs) at where the hero stood; may hide
// behind a barrel. A weapon the flying hero touches flies back and kills it.
#pragma once

#include <vector>

#include "controller/enemy/EnemyController.h"
#include "scene/GameObject.h"
#include "services/POOL_TYPE.h"

namespace Vantor::Controller {

class FlyWeaponContoller;

class ThrowEnemy : public EnemyController {
 public:
  // A thrower with weapons in hand (DYNAMIC) has the next one this long after a throw.
  static constexpr float kRearmSeconds = 1.5f;
  // A tutorial weapon drifts to its resting point over this long after landing.
  static constexpr float kTutorialDriftSeconds = 5;
  static constexpr float kBarrelGoneSeconds = 3;

  engine::Handle<engine::Transform> contentWeapon;
  engine::Handle<FlyWeaponContoller> weaponController;
  POOL_TYPE weaponPool = POOL_TYPE::AXE;
  bool isExplosion = false;
  std::vector<engine::Handle<engine::Transform>> posAttackTutorial;
  engine::Handle<engine::GameObject> barriel;
  engine::Vec3 playerPos;

  static void Describe(engine::TypeBuilder<ThrowEnemy>& t);

  void Attack(bool isTrigger) override;
  void DestroyBarriel() override;
  // Takes a weapon from the pool into the empty hand.
  void OnCreateWeapon();
  // Lets go of the held weapon towards where the hero stood when the attack began.
  void OnThrow();

 protected:
  void StartUp() override;

 private:
  engine::Routine RearmLater();
  engine::Routine BarrelGoneLater();
};

}  // namespace Vantor::Controller
