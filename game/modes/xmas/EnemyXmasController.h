// The Christmas sword enemy: a score over its head; a weaker hero that touches it or aims at it
// is cut down, a hero at least as strong finishes it and takes its score.
#pragma once

#include "controller/enemy/EnemyController.h"

namespace engine {
class Text;
}
class PlayerXmasController;

class EnemyXmasController : public Vantor::Controller::EnemyController {
 public:
  // The animation speed of the counter-attack: it lands before the hero can get away.
  static constexpr float kCounterAttackSpeed = 10;

  engine::Handle<engine::Text> lbScore;
  int score = 0;
  // The hero while this enemy sees it.
  engine::Handle<PlayerXmasController> xmasPlayer;
  // What the hero gains for the kill, whatever hits lowered the score since.
  int startScore = 0;
  // The fatal counter-attack has begun.
  bool onAttack = false;

  static void Describe(engine::TypeBuilder<EnemyXmasController>& t);

  void SeePlayer(engine::Transform& playerTransform) override;
  void PlayerExit() override;
  void OnHit(engine::Vec3 direction, bool isPlayer) override;
  void Attack(bool isTrigger) override;
  void CheckScore(int32_t playerScore) override;
  int GetScore() const { return score; }
  void ChangeScore(int newScore);

 protected:
  void StartUp() override;
  void Step() override;

 private:
  PlayerXmasController* Opponent() const;
  void CounterAttack(PlayerXmasController& hero);
};
