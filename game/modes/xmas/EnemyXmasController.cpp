/*
 * Makes fights depend on comparing scores. A hero with a lower score who aims at this enemy or
 * strikes it sets off CounterAttack; one with an equal or higher score can kill it and is paid.
 * Hits that are not the player's only lower the score. Score changes go through ChangeScore, which
 * keeps the label's colour and number in step.
 */
#include "modes/xmas/EnemyXmasController.h"

#include <string>

#include "anim/Animator.h"
#include "controller/enemy/EnemyAnimationController.h"
#include "modes/xmas/PlayerXmasController.h"
#include "modes/xmas/XmasLabel.h"
#include "modes/xmas/XmasScore.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "ui/Text.h"

using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;

namespace {
constexpr float kCounterAttackTimeScale = 0.1f;
}  // namespace

void EnemyXmasController::Describe(engine::TypeBuilder<EnemyXmasController>& t) {
  t.Base<EnemyController>()
      .Field("lbScore", &EnemyXmasController::lbScore)
      .Field("score", &EnemyXmasController::score);
}

void EnemyXmasController::StartUp() {
  EnemyController::StartUp();
  XmasLabel::Start(lbScore, score, transform().localScale().y);
  // Kept apart from score, which hits can lower: an enemy that began at 20 and was worn down to 12
  // still pays 20.
  startScore = score;
}

void EnemyXmasController::SeePlayer(engine::Transform& playerTransform) {
  xmasPlayer = playerTransform.gameObject().GetComponentInParent<PlayerXmasController>();
}

void EnemyXmasController::PlayerExit() { xmasPlayer.Reset(); }

// Prefers the hero who was seen and falls back on the current one. The result is null when that
// hero is not a PlayerXmasController, so callers check it.
PlayerXmasController* EnemyXmasController::Opponent() const {
  if (PlayerXmasController* seen = xmasPlayer.Get()) return seen;
  return dynamic_cast<PlayerXmasController*>(PlayerController::Instance.Get());
}

void EnemyXmasController::Step() {
  PlayerXmasController* hero = xmasPlayer.Get();
  // The hero must be aiming at this very enemy and be strictly weaker: 14 against 15 is countered,
  // 15 against 15 is not.
  if (hero && !onAttack && hero->CheckEnemy() == &transform() && hero->GetScore() < score)
    CounterAttack(*hero);
  EnemyController::Step();
}

void EnemyXmasController::CounterAttack(PlayerXmasController& hero) {
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
  // Step and OnHit both test this flag, so a counterattack under way is not launched again.
  onAttack = true;
  // Asked for slow motion; the hero's own rule turns it down while it aims at this stronger
  // foe, so the blow comes at full speed.
  hero.SetTimeScale(kCounterAttackTimeScale);
  // Set before Attack, which turns the enemy towards this hero.
  player = &hero;
  Attack(false);
}

void EnemyXmasController::Attack(bool isTrigger) {
  if (rig) rig->SetVelocity({});
  if (animController) {
    if (engine::Animator* animator = animController->anim.Get())
      animator->SetSpeed(kCounterAttackSpeed);
  }
  if (PlayerController* hero = player.Get()) {
    const float s = scaleFactor;
    const bool right = hero->transform().position().x > transform().position().x;
    // Facing is done by mirroring z: positive when the hero is to the right, negative otherwise,
    // including when both share the same x.
    transform().SetLocalScale(right ? engine::Vec3{s, s, s} : engine::Vec3{s, s, -s});
  }
  EnemyController::Attack(isTrigger);
}

void EnemyXmasController::OnHit(engine::Vec3 direction, bool isPlayer) {
  if (!isPlayer) {
    if (isAlive) ChangeScore(XmasScore::Decayed(score));
    return;
  }
  PlayerXmasController* hero = Opponent();
  if (hero && hero->GetScore() < score) {
    if (!onAttack) CounterAttack(*hero);
    return;
  }
  // A dead enemy stops here, so the reward below is paid once, on the hit that takes it from alive
  // to dead. A hit it survives pays nothing.
  if (!isAlive) return;
  EnemyController::OnHit(direction, isPlayer);
  if (isAlive) return;
  XmasLabel::Hide(lbScore);
  if (hero) hero->OnAddScore(startScore);
}

void EnemyXmasController::CheckScore(int32_t playerScore) {
  XmasLabel::Paint(lbScore, XmasScore::LabelColor(playerScore, score));
}

void EnemyXmasController::ChangeScore(int newScore) {
  const int old = score;
  // Stored before CheckScore, which picks the label's colour from the new score; the old value is
  // kept for the count.
  score = newScore;
  if (PlayerXmasController* hero = Opponent()) CheckScore(hero->GetScore());
  XmasScore::Count(lbScore, old, newScore, 0, false, &gameObject());
}

ENGINE_COMPONENT(EnemyXmasController)
