// The octopus: swings an arm volume out of the screen at each attack; the arm cracks walls.
#pragma once

#include "controller/boss/BossController.h"

namespace engine {
class Collider;
}

namespace Vantor::Controller {

class BossOctopus : public BossController {
 public:
  static constexpr float kAttackSeconds = 1.2f;
  // Faces out of the screen while it strikes.
  static constexpr float kStrikeYaw = 90;

  engine::Handle<engine::Collider> attackObj;

  static void Describe(engine::TypeBuilder<BossOctopus>& t);

  void Attack() override;
  void EndAttack() override;

 protected:
  void StartUp() override;
};

}  // namespace Vantor::Controller
