// The trigger volume of an enemy weapon that hurts: it hits the hero, explodes, or is knocked
// back by the flying hero and flies home to kill its owner.
#pragma once

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"

namespace engine {
class Collider;
}

namespace Vantor::Controller {

class BossController;
class EnemyController;
class ThrowWeapon;

class EnemyAttack : public engine::Component {
 public:
  engine::Handle<EnemyController> enemy;
  engine::Handle<engine::Collider> mCollider;
  bool isThrow = false;
  bool isExplosion = false;
  bool isAutoAttack = false;
  engine::Handle<engine::GameObject> trail;
  engine::Handle<ThrowWeapon> throwWeapon;
  bool isRemoveObj = true;
  engine::Handle<BossController> boss;
  bool isBack = false;
  bool isAttack = true;

  static void Describe(engine::TypeBuilder<EnemyAttack>& t);

  // Arms the owner; a thrown weapon stays disarmed until it is thrown.
  void SetEnemy(EnemyController& owner);
  void SetBoss(BossController& owner);
  virtual void OnAttack();
  void OffAttack();
  // Trail on and armed; the weapon has just been thrown.
  void PlayTrail();
  void OnTriggerBegin(engine::Collider& other) override;

  // The knock-back's flight time: 1/16 of a throw over `distance`.
  static float BackDuration(float distance);

 protected:
  void OnCreate() override;

 private:
  void Explode(engine::Transform& target);
  void KnockBack();
  void ReturnToEnemy(engine::Vec3 direction);
  void ReturnToBoss(engine::Vec3 direction);
  void SetTrail(bool on);
};

}  // namespace Vantor::Controller
