// The venom: half a second into each attack it casts a spell, shown by an effect animator
// and a crackle of lightning.
#pragma once

#include "controller/boss/BossController.h"
#include "scene/Routine.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Vantor::Controller {

class BossVenom : public BossController {
 public:
  static constexpr float kAttackSeconds = 1.5f;
  static constexpr float kSpellDelay = 0.5f;

  engine::Handle<engine::Animator> effectAttack;
  engine::Handle<engine::ParticleSystem> effectLighting;

  static void Describe(engine::TypeBuilder<BossVenom>& t);

  void Attack() override;
  void EndAttack() override;

 protected:
  void StartUp() override;

 private:
  engine::Routine ShowSpellLater();
};

}  // namespace Vantor::Controller
