// A foot soldier that patrols between two markers behind a shield the hero bounces off; when
// it dies the shield drops off as a physical piece.
#pragma once

#include <memory>

#include "controller/enemy/EnemyController.h"
#include "scene/Routine.h"

namespace engine {
class Material;
}

namespace Vantor::Controller {

class ShieldEnemy : public EnemyController {
 public:
  // A leg never takes less than this, however short (at 0.5 u/s, any leg under 1 unit).
  static constexpr float kMinLegSeconds = 2;
  static constexpr float kTurnPause = 0.3f;
  // How often an engaged bearer checks which way to face the hero.
  static constexpr float kFaceEvery = 0.5f;

  engine::Handle<engine::Transform> leftLimit;
  engine::Handle<engine::Transform> rightLimit;
  engine::Handle<engine::Transform> shield;
  float VELOCITY = 0.5f;
  bool isMoveRight = true;
  std::shared_ptr<const engine::Material> glassGray;
  engine::RoutineHandle restartMove;

  static void Describe(engine::TypeBuilder<ShieldEnemy>& t);

  void SeePlayer(engine::Transform& playerTransform) override;
  void PlayerExit() override;
  void OnHit(engine::Vec3 direction, bool isPlayer) override;
  // Turns the patrol round at once (a hanging weight in the way).
  void ChangeDirectionMove() override;
  // One patrol leg towards the marker ahead.
  void Move();

 protected:
  void StartUp() override;
  void Step() override;
  void OnDeactivate() override;

 private:
  void Turn();
  void PlayWalk(bool movingRight);
  engine::Routine MoveAfterPause();
  void ReleaseShield(engine::Vec3 direction);
  bool shieldReleased_ = false;
};

}  // namespace Vantor::Controller
