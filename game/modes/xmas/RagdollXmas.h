// A Christmas foe's death: instead of falling as a ragdoll its body shatters into pieces that
// scatter, stop, and then home in on the hero like collected coins.
#pragma once

#include <vector>

#include "controller/RagdollView.h"
#include "scene/Routine.h"

namespace engine {
class Renderer;
class GameObject;
}  // namespace engine

class RagdollXmas : public Vantor::Controller::RagdollView {
 public:
  static constexpr float kScatterSeconds = 0.3f, kHoldSeconds = 0.35f, kCollectSeconds = 0.1f;
  // The pieces reach the hero this long after they stop.
  static constexpr float kHomingSeconds = 0.5f;

  engine::Handle<engine::GameObject> breakContainer;
  std::vector<engine::Handle<engine::Rigidbody>> breaksElement;
  engine::Handle<engine::Renderer> body;
  engine::Handle<engine::GameObject> weapon;
  bool isMove = false;
  float countTime = 0;

  static void Describe(engine::TypeBuilder<RagdollXmas>& t);

  void ActiveRagdoll(float dir, float factorDie) override;
  // How far along its way to the hero a piece is moved this frame.
  static float HomingFraction(float countTime);

 protected:
  void SetUp() override {}
  void OnTick() override;

 private:
  engine::Routine Shatter();
};
