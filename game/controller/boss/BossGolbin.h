// The goblin: rides a hovering board and throws pairs of homing bombs. A hit knocks it off the
// board, which trails under it until it drops back on; then the board carries it to the next
// station.
#pragma once

#include "controller/boss/BossController.h"
#include "scene/Routine.h"

namespace engine {
class Animator;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace Vantor::Controller {

class BossGolbin : public BossController {
 public:
  static constexpr float kAttackSeconds = 1.2f;
  // How far out the pair starts, towards the hero, before they split up and down.
  static constexpr float kThrowReach = 0.4f;
  static constexpr float kThrowSplit = 1;
  static constexpr float kTravelDelay = 0.45f;
  static constexpr float kTravelSeconds = 0.5f;

  engine::Handle<engine::Transform> contentBoss;
  engine::Handle<engine::Transform> board;
  engine::Handle<engine::Animator> animBoard;
  engine::Handle<engine::Transform> bomb;
  engine::Handle<engine::Transform> contentBomb;
  engine::Handle<engine::MeshRenderer> boardMesh;
  bool updatePos = false;
  bool isMove = false;

  static void Describe(engine::TypeBuilder<BossGolbin>& t);

  // A bomb from the pool into the empty hand, armed for this goblin.
  void StartAttack();
  // The held bomb and a second one flung out as a pair, each homing once it arrives.
  void ThrowBomb();

  void RotateBoss() override;
  void Attack() override;
  void EndAttack() override;
  void OnHit(engine::Vec3 direction, bool isPlayer) override;
  void MoveToNextPos() override;
  void EndActionDie() override;

  // The pair's ends for a bomb held at `from` thrown at `target`: up first, down second.
  static std::pair<engine::Vec3, engine::Vec3> PairTargets(engine::Vec3 from, engine::Vec3 target);

 protected:
  void StartUp() override;
  void LateStep() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Remount(engine::Collider& other);
  void DropBoard();
  void ThrowOne(engine::Transform& thrown, engine::Vec3 to, float seconds);
  engine::Routine TravelLater();
};

}  // namespace Vantor::Controller
