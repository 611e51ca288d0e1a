// Drives a boss's animator and its hit overlay: attacks, the hit and death pose, the station
// jump, and the idle cycle of the first idle clip twice, then the second once.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
}

namespace Vantor::Controller {

class BossAnimationController : public engine::Component {
 public:
  // Overlay changes closer together than this are dropped, so a burst of hits flashes once.
  static constexpr float kOverlayGuard = 0.1f;

  engine::Handle<engine::Animator> anim;
  // The hit overlay, with the triggers "OnHit" and "OnNormal".
  engine::Handle<engine::Animator> animHit;
  bool onAttack = false;
  // The overlay shows the hit.
  bool isOnHit = false;
  // Time of the last overlay change, in seconds since the level was loaded.
  float cacheTimeHit = 0;
  // How many times the first idle clip has ended in this cycle.
  int32_t countIdle = 0;

  static void Describe(engine::TypeBuilder<BossAnimationController>& t);

  // Plays the state "Attack" from its start; the argument is not used.
  void PlayerAnimAttack(bool isTrigger);
  // The state "Die", which doubles as the hit reaction.
  void PlayAnimDie();
  void PlayAnimJump();
  void PlayAnimIdle();
  void Rebind();
  void OnHit(bool enable);
  // Animation events at the end of the idle clips.
  void EndIdle1();
  void EndIdle2();

 private:
  void Trigger(const char* name);
};

}  // namespace Vantor::Controller
