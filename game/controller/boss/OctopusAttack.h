// The octopus's striking arm: hurts the hero like any boss attack volume, and cracks a wall
// it strikes, the crack laid on the wall's face nearest the strike.
#pragma once

#include <vector>

#include "controller/boss/BossAttack.h"
#include "math/Vec.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Vantor::Controller {

class OctopusAttack : public BossAttack {
 public:
  // All under one holder, which is what is placed.
  std::vector<engine::Handle<engine::ParticleSystem>> effectCrack;

  static void Describe(engine::TypeBuilder<OctopusAttack>& t);

  void OnTriggerBegin(engine::Collider& other) override;

 protected:
  void OnBegin() override;

 private:
  engine::Transform* Holder() const;
};

}  // namespace Vantor::Controller
