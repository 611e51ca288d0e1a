// The Christmas hero: the campaign hero with a score over its head that decides which foes it
// may strike, candies that raise it, and three hit points against explosions (one star each).
#pragma once

#include "controller/hero/PlayerController.h"

namespace engine {
class Text;
}

class PlayerXmasController : public Vantor::Controller::PlayerController {
 public:
  static constexpr int kHitPoints = 3;
  // The hero's label starts counting this long after a change (real time).
  static constexpr float kCountDelay = 0.4f;

  engine::Handle<engine::Text> lbScore;
  int score = 0;
  // The foe the last shot was aimed at while it was too strong to strike; cleared at a press.
  engine::Handle<engine::Transform> checkEnemy;
  // The Christmas hero's own hit points (the base's are the duel's).
  int hp = kHitPoints;

  static void Describe(engine::TypeBuilder<PlayerXmasController>& t);

  void OnInputDown() override;
  void OnInputUp() override;
  void SetTimeScale(float value) override;
  void OnHit(engine::Vec3 pos, bool isExplosion) override;
  void OnTriggerBegin(engine::Collider& other) override;
  void ShowWinScreen() override;
  void Revive() override;

  void OnAddScore(int scoreAdd);
  int GetScore() const { return score; }
  engine::Transform* CheckEnemy() const { return checkEnemy.Get(); }
  // The score becomes `newScore` at once; the label counts up to it.
  void ChangeScore(int newScore);

 protected:
  void OnBegin() override;

 private:
  // True while `checkEnemy` is a foe at least as strong as the hero.
  bool AimsAtStrongerFoe() const;
  void KnockDown();
  void ShowHitText();
  void SetLabelShown(bool shown);
  engine::Routine CheckScoresLater();
  engine::Routine TimeScaleLater();
};
