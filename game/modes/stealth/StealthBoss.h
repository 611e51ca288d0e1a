// The stealth room's boss: watches with a cone that turns with its idle animation, and at the
// alarm runs into its hideout before the lose screen. Killing it wins the room.
#pragma once

#include "controller/enemy/EnemyController.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Animator;
}

namespace Vantor::Stealth {

class LineOfSight;
class StealthBossAnimationController;

class StealthBoss : public Controller::EnemyController {
 public:
  StealthBoss();

  engine::Handle<StealthBossAnimationController> bossAnimController;
  engine::Handle<LineOfSight> lightView;
  engine::Handle<engine::Animator> animHideOut;
  engine::Handle<engine::GameObject> surprise;
  engine::Handle<engine::GameObject> target;
  bool isEnd = false;

  static void Describe(engine::TypeBuilder<StealthBoss>& t);

  // The stealth boss of the room (the last one made), or null when there is none.
  static StealthBoss* Instance() { return instance.Get(); }

  void SetPull() override;
  void OnDie() override;
  // Called by the camera's lose shot once it has reached the hero: the escape.
  void OnAlert();
  // Animation events of the boss's clips.
  void OnRight();
  void OnLeft();
  void OnRun();
  void OnSurprise();
  // Its own cone saw the hero.
  void OnLose();

  // Seconds from OnAlert to the alert animation, the hideout opening and the lose screen.
  static constexpr float kAlertDelay = 1, kOpenDelay = 0.3f, kLoseDelay = 2;

 protected:
  void OnCreate() override;
  void StartUp() override;
  void Step() override;
  void OnDestroyed() override;

 private:
  engine::Routine Escape();
  void HideMarker();

  static inline engine::Handle<StealthBoss> instance;
};

}  // namespace Vantor::Stealth
