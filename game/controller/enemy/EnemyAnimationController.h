// Drives an enemy's animator: attacks, falls, death, the shield and rifle moves, and the idle
// variations picked at random every few seconds.
#pragma once

#include <string>

#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Animator;
}

namespace Vantor::Controller {

class EnemyAnimationController : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  // The shield bearer has no idle variations.
  bool isShield = false;
  engine::RoutineHandle idleRoutine;
  // An attack animation started and no idle has reset it since.
  bool onAttack = false;

  static void Describe(engine::TypeBuilder<EnemyAnimationController>& t);

  // Sets the trigger `animName`, or without `isTrigger` plays that state from its start.
  void PlayerAnimAttack(const std::string& animName, bool isTrigger);
  void PlayAnimFail();
  void PlayAnimStandUp();
  void PlayAnimDie();
  // Animation event at the end of an idle or attack clip: back to idle, next variation.
  void EndIdle();
  // Unless attacking, sets "idle2".."idle4" after 3 to 6 seconds.
  void RandomAnimIdle();
  void ShieldMove();
  void ShieldMoveBack();
  void ShieldTurnBack();
  // Freezes the pose.
  void ShieldIdle();
  void ReturnSpeed();
  // Animation event at the end of the turn: flips the parent and walks on.
  void OnShiledBack();
  void RifleIdle();
  void RifledMove();
  void RifleMoveBack();
  void RifleAlert();
  void RifleAlert2();
  void SetSpeedAnim(float value);
  void OnStandUp() {}

 protected:
  void OnBegin() override;

 private:
  engine::Routine IdleVariation(float delay, int index);
  void Trigger(const char* name);
  void Speed(float value);
};

}  // namespace Vantor::Controller
