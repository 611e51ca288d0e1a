// The Christmas thrower: it throws as any thrower does, carries a score like the sword enemy,
// and a weaker hero that strikes it is blown up instead.
#pragma once

#include "controller/enemy/ThrowEnemy.h"

namespace engine {
class Text;
}
class PlayerXmasController;

class ThrowXmasEnemyController : public Vantor::Controller::ThrowEnemy {
 public:
  engine::Handle<engine::Text> lbScore;
  int score = 0;
  engine::Handle<PlayerXmasController> xmasPlayer;
  int startScore = 0;

  static void Describe(engine::TypeBuilder<ThrowXmasEnemyController>& t);

  void SeePlayer(engine::Transform& playerTransform) override;
  void PlayerExit() override;
  void OnHit(engine::Vec3 direction, bool isPlayer) override;
  void CheckScore(int32_t playerScore) override;
  int GetScore() const { return score; }
  void ChangeScore(int newScore);

 protected:
  void StartUp() override;

 private:
  PlayerXmasController* Opponent() const;
  void BlowUp(PlayerXmasController& hero);
};
