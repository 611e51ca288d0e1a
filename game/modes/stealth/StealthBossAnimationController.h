// The stealth boss's animator: the alarm and the freeze, and its clips' events passed on to
// the boss.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Animator;
}

namespace Vantor::Stealth {

class StealthBoss;

class StealthBossAnimationController : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  engine::Handle<StealthBoss> boss;

  static void Describe(engine::TypeBuilder<StealthBossAnimationController>& t);

  void OnAlert();
  void Stop();
  void OnRight();
  void OnLeft();
  void OnRun();
  void OnSurprise();
};

}  // namespace Vantor::Stealth
