// A stealth room's guard: walks between two fixed markers with its vision cone turned the way
// it walks, shows a doubt icon at the hero's noise, and raises the alarm when its cone sees the
// hero. Guards never attack.
#pragma once

#include "controller/enemy/EnemyController.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "tween/TweenRef.h"

namespace Vantor::Stealth {

class LineOfSight;

class StealthEnemy : public Controller::EnemyController {
 public:
  StealthEnemy();

  engine::Handle<engine::Transform> leftLimit, rightLimit;
  float velocity = 0.5f;
  bool isMoveRight = true;
  engine::Handle<LineOfSight> lightView;
  engine::Handle<engine::Transform> direction;  // scene data only
  engine::Handle<engine::Transform> iconDoubt;
  bool isEnd = false;

  static void Describe(engine::TypeBuilder<StealthEnemy>& t);

  void ChangeDirectionMove() override;
  void OnHit(engine::Vec3 direction, bool isPlayer) override;
  void SetPull() override;
  void OnFail() override;

  // The hero's noise reached the guard: the doubt icon grows, holds and shrinks.
  void ShowDoubt();
  // The guard stops watching (a kicked box is on its way).
  void SetEnd() { isEnd = true; }
  // The cone saw the hero: the alarm, while the stealth boss lives.
  void OnLose();

  // Seconds one leg takes: never under two.
  static float LegSeconds(float distance, float speed);

 protected:
  void StartUp() override;
  void Step() override;
  void OnDestroyed() override;

 private:
  void Move();
  void EndLeg();
  void OnMove();
  void OnMoveBack();
  void Restart();
  engine::Routine RestartLater();
  void HideCone();
  bool CanPatrol() const;

  engine::RoutineHandle restart_;
  engine::RoutineHandle doubt_;
};

}  // namespace Vantor::Stealth
