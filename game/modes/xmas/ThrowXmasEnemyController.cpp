/*
 * Settles a strike between the thrower and the hero by comparing their scores. A weaker hero is
 * blown up through its own OnHit; otherwise the base takes the hit, and if that kills the thrower
 * the hero is paid `startScore`. Hits that do not come from the player just wear the score down,
 * which can turn a foe that was too strong into one the hero can strike.
 */
#include "modes/xmas/ThrowXmasEnemyController.h"

#include "modes/xmas/PlayerXmasController.h"
#include "modes/xmas/XmasLabel.h"
#include "modes/xmas/XmasScore.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "ui/Text.h"

using Vantor::Controller::PlayerController;
using Vantor::Controller::ThrowEnemy;

void ThrowXmasEnemyController::Describe(engine::TypeBuilder<ThrowXmasEnemyController>& t) {
  t.Base<ThrowEnemy>()
      .Field("lbScore", &ThrowXmasEnemyController::lbScore)
      .Field("score", &ThrowXmasEnemyController::score);
}

void ThrowXmasEnemyController::StartUp() {
  ThrowEnemy::StartUp();
  XmasLabel::Start(lbScore, score, transform().localScale().y);
  // Kept apart from `score` so that decay does not shrink the reward: a foe worn from 10 to 8
  // still pays 10.
  startScore = score;
}

void ThrowXmasEnemyController::SeePlayer(engine::Transform& playerTransform) {
  ThrowEnemy::SeePlayer(playerTransform);
  xmasPlayer = playerTransform.gameObject().GetComponentInParent<PlayerXmasController>();
}

void ThrowXmasEnemyController::PlayerExit() {
  ThrowEnemy::PlayerExit();
  xmasPlayer.Reset();
}

// Falls back to the current hero when none is in sight, so a strike from outside the view is still
// judged. The cast gives null if that hero is not the Christmas one.
PlayerXmasController* ThrowXmasEnemyController::Opponent() const {
  if (PlayerXmasController* seen = xmasPlayer.Get()) return seen;
  return dynamic_cast<PlayerXmasController*>(PlayerController::Instance.Get());
}

void ThrowXmasEnemyController::OnHit(engine::Vec3 direction, bool isPlayer) {
  if (!isPlayer) {
    if (isAlive) ChangeScore(XmasScore::Decayed(score));
    return;
  }
  PlayerXmasController* hero = Opponent();
  // Equal scores favour the hero: 10 against 10 goes on to the normal hit.
  if (hero && hero->GetScore() < score) {
    BlowUp(*hero);
    return;
  }
  if (!isAlive) return;
  ThrowEnemy::OnHit(direction, isPlayer);
  // Checked before and after the base hit, so the reward is paid by the hit that kills and not by
  // a later one.
  if (isAlive) return;
  XmasLabel::Hide(lbScore);
  if (hero) hero->OnAddScore(startScore);
}

void ThrowXmasEnemyController::BlowUp(PlayerXmasController& hero) {
  if (auto* pool = Vantor::ControlPool::Instance()) {
    if (engine::Transform* fx = pool->CreatePoolByType(transform(), Vantor::POOL_TYPE::EXPLOSION)) {
      fx->SetParent(nullptr, true);
      fx->SetPosition(hero.transform().position());
    }
  }
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("Bomb");
  // Passing false marks this as no explosion, so the hero's spare hit points do not absorb it.
  hero.OnHit(transform().position(), false);
}

void ThrowXmasEnemyController::CheckScore(int32_t playerScore) {
  XmasLabel::Paint(lbScore, XmasScore::LabelColor(playerScore, score));
}

void ThrowXmasEnemyController::ChangeScore(int newScore) {
  const int old = score;
  score = newScore;
  // The colour follows the new score at once, while the number is still counting down.
  if (PlayerXmasController* hero = Opponent()) CheckScore(hero->GetScore());
  XmasScore::Count(lbScore, old, newScore, 0, false, &gameObject());
}

ENGINE_COMPONENT(ThrowXmasEnemyController)
