/*
 * Puts a score and hit points on top of the base hero by wrapping its input, trigger and hit
 * handlers. At release the score decides whether the aimed foe stays in `enemyTarget` or moves to
 * `checkEnemy`, and a foe held there keeps time at normal speed until the next press. Candies and
 * kills raise the score through ChangeScore, which also has the map check its enemies again.
 * Explosions cost hit points first; other hits go straight to the base.
 */
#include "modes/xmas/PlayerXmasController.h"

#include <string>

#include "controller/hero/PlayerAnimationConrtoller.h"
#include "core/Trace.h"
#include "modes/xmas/CandyView.h"
#include "modes/xmas/XmasLabel.h"
#include "modes/xmas/XmasScore.h"
#include "physics/Collider.h"
#include "render/ParticleSystem.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

using Vantor::Controller::IDLE_STATE;
using Vantor::Controller::PlayerController;

namespace {
constexpr int kChildrenBesideModel = 5;  // the Christmas template carries its label too
constexpr float kScoreCheckDelay = 0.1f;
constexpr float kKnockDownForce = -150;
constexpr float kHitTextRise = 1.5f, kHitTextRiseSeconds = 1, kHitTextFadeSeconds = 3;

void PlayEffectParticles(engine::Transform& fx) {
  for (auto* p : fx.gameObject().GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
}
}  // namespace

void PlayerXmasController::Describe(engine::TypeBuilder<PlayerXmasController>& t) {
  t.Base<PlayerController>()
      .Field("lbScore", &PlayerXmasController::lbScore)
      .Field("score", &PlayerXmasController::score);
}

void PlayerXmasController::OnBegin() {
  // Set before the base start-up so that the base already finds the Christmas count.
  numbObjectInPlayer = kChildrenBesideModel;
  PlayerController::OnBegin();
  if (engine::Text* label = lbScore.Get()) label->SetText(std::to_string(score));
  StartRoutine(CheckScoresLater());
}

// This covers the starting score; later checks come from ChangeScore.
engine::Routine PlayerXmasController::CheckScoresLater() {
  co_await engine::WaitSeconds(kScoreCheckDelay);
  if (auto* map = Vantor::View::MapView::Instance()) map->CheckScoreEnemyXmas(score);
}

void PlayerXmasController::OnInputDown() {
  // Cleared before the base handles the press, so the last shot's foe no longer holds the time
  // scale at 1.
  checkEnemy.Reset();
  PlayerController::OnInputDown();
}

void PlayerXmasController::OnInputUp() {
  // A foe at least as strong is no kill shot: the hero flies at it without the kill's slow
  // motion, and only a stronger one strikes back.
  if (engine::Transform* target = enemyTarget.Get()) {
    // With a hero at 10, a foe at 10 or 12 moves to `checkEnemy` and a foe at 9 stays the target.
    // A target without a score stays too. This has to happen before the base call, which must find
    // `enemyTarget` already empty.
    const std::optional<int> foe = XmasScore::Of(target->gameObject());
    if (foe && *foe >= score) {
      checkEnemy = target;
      enemyTarget.Reset();
    }
  }
  PlayerController::OnInputUp();
}

// Both scores are read afresh at each call, so the answer can change in mid-flight: a foe at 12
// that decays to 9 no longer counts against a hero at 10.
bool PlayerXmasController::AimsAtStrongerFoe() const {
  const engine::Transform* foe = checkEnemy.Get();
  if (!foe) return false;
  const std::optional<int> s = XmasScore::Of(foe->gameObject());
  return s && *s >= score;
}

// While the hero aims at such a foe, any requested value is replaced by 1, which is what
// suppresses slow motion.
void PlayerXmasController::SetTimeScale(float value) {
  PlayerController::SetTimeScale(AimsAtStrongerFoe() ? 1.0f : value);
}

void PlayerXmasController::OnTriggerBegin(engine::Collider& other) {
  if (isGameOver) return;
  PlayerController::OnTriggerBegin(other);
  if (!other.gameObject().CompareTag("Candy")) return;
  engine::Transform* holder = other.transform().parent();
  // The collider sits on a child of the candy, so the view is looked up on its parent; a tagged
  // collider without one is ignored.
  CandyView* candy = holder ? holder->gameObject().GetComponent<CandyView>() : nullptr;
  if (!candy) return;
  OnAddScore(candy->score);
  candy->gameObject().SetActive(false);
  if (auto* pool = Vantor::ControlPool::Instance()) {
    if (engine::Transform* fx = pool->CreatePoolByType(transform(), Vantor::POOL_TYPE::FX_CANDY)) {
      // Detached so that the effect stays where the candy was instead of travelling with the hero.
      fx->SetParent(nullptr, true);
      fx->SetPosition(candy->transform().position());
      fx->SetLocalRotation(engine::Quat::Identity());
      fx->SetLocalScale({1, 1, 1});
      PlayEffectParticles(*fx);
    }
  }
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("Collect_money");
}

// From 3 hit points, the first two explosions knock the hero down and leave 2, then 1; the third
// goes to the base with `hp` still at 1. A hit that is no explosion reaches the base whatever `hp`
// is. The label is hidden after either kind of base hit.
void PlayerXmasController::OnHit(engine::Vec3 pos, bool isExplosion) {
  if (isExplosion && hp != 1 && !isGameOver) {
    hp -= 1;
    engine::Trace::Emit("hero", {{"what", "hit"}, {"hp", hp}});
    KnockDown();
    return;
  }
  PlayerController::OnHit(pos, isExplosion);
  SetLabelShown(false);
}

// Tweens, rope and velocity are cleared first so that no earlier motion mixes with the downward
// push. The time scale is set again at the end and 0.1 s later, which overrides a slower one set
// in between.
void PlayerXmasController::KnockDown() {
  engine::Tweens::Kill(transform());
  if (animController) animController->OffRope();
  if (rig) rig->SetVelocity({});
  SetTimeScale(1);
  if (rig) rig->AddForce({0, kKnockDownForce, 0});
  isFail = checkCollision = true;
  isRotPlayer = false;
  idleState = IDLE_STATE::TURN_BACK;
  if (animController) animController->PlayAnimDie();
  ShowHitText();
  SetTimeScale(1);
  StartRoutine(TimeScaleLater());
}

engine::Routine PlayerXmasController::TimeScaleLater() {
  co_await engine::WaitSeconds(0.1f);
  SetTimeScale(1);
}

// The text starts 0.5 above the hero and rises to 1.5 above the hit point, so from y = 2 it goes
// from 2.5 to 3.5 in one second while fading over three.
void PlayerXmasController::ShowHitText() {
  auto* pool = Vantor::ControlPool::Instance();
  engine::Transform* fx = pool ? pool->CreatePoolByType(transform(), Vantor::POOL_TYPE::FX_HIT_XMAS)
                               : nullptr;
  if (!fx) return;
  const engine::Vec3 at = transform().position();
  fx->SetParent(nullptr, true);
  fx->SetPosition(at + engine::Vec3{0, 0.5f, 0});
  fx->SetLocalRotation(engine::Quat::Identity());
  fx->SetLocalScale({1, 1, 1});
  engine::Tweens::MoveY(*fx, at.y + kHitTextRise, kHitTextRiseSeconds);
  if (auto* text = fx->gameObject().GetComponentInChildren<engine::Text>()) {
    engine::Handle<engine::Text> faded(text);
    // The object comes from a pool and may have been faded to 0 by its last use.
    text->SetAlpha(1);
    engine::Tweens::To(1.0f, 0.0f, kHitTextFadeSeconds, [faded](float a) {
      if (engine::Text* t = faded.Get()) t->SetAlpha(a);
    }).SetTarget(fx->gameObject());
  }
}

void PlayerXmasController::ShowWinScreen() {
  // The remaining hit points go to the win screen: a hero caught by one explosion passes 2.
  if (auto* ui = Vantor::UI::UIManager::Instance()) ui->ShowWinXmasScreen(hp);
}

// Undoes what OnHit did: the label hidden at the fatal hit returns and the hit points are full
// again.
void PlayerXmasController::Revive() {
  PlayerController::Revive();
  SetLabelShown(true);
  hp = kHitPoints;
}

void PlayerXmasController::OnAddScore(int scoreAdd) { ChangeScore(score + scoreAdd); }

// `score` changes before the label does, so foes compare against the new value at once. With 10
// and a candy worth 5, GetScore gives 15 while the label still reads 10 and starts counting 0.4 s
// later.
void PlayerXmasController::ChangeScore(int newScore) {
  const int old = score;
  score = newScore;
  engine::Trace::Emit("hero", {{"what", "score"}, {"score", score}});
  XmasScore::Count(lbScore, old, newScore, kCountDelay, true, &gameObject());
  if (auto* map = Vantor::View::MapView::Instance()) map->CheckScoreEnemyXmas(newScore);
}

void PlayerXmasController::SetLabelShown(bool shown) { XmasLabel::SetShown(lbScore, shown); }

ENGINE_COMPONENT(PlayerXmasController)
