/*
 * Runs an enemy from sighting the hero to being removed after death. State 0 means no target, 1 a
 * hero seen and the first attack pending, 2 attacking at intervals; SeePlayer raises it from 0,
 * Step moves it from 1 to 2, and PlayerExit or HitPlayer drops it back. Step also detects falls
 * while idle and greys the body once dead. OnHit is the one way to die: it clears isAlive, swaps
 * in materials of the enemy's own, and starts HideProcess, which shrinks the body, switches it off
 * and reports to the hero.
 */
#include "controller/enemy/EnemyController.h"

#include "anim/Animator.h"
#include "controller/CameraShake.h"
#include "controller/enemy/EnemyAnimationController.h"
#include "controller/enemy/ThrowWeapon.h"
#include "controller/hero/PlayerController.h"
#include "controller/RagdollView.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/FxComboView.h"
#include "services/VibrationController.h"
#include "tween/Tweens.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace Vantor::Controller {

namespace {

// The kill is shown for this long before the body shrinks, then as long again before removal.
constexpr float kHideDelay = 5;
// Used for a hit without direction: the body shrinks after 0.5 seconds and is gone after 1.
constexpr float kHideDelayNoDirection = 0.5f;
constexpr float kFadeSeconds = 0.5f;
// Seconds during which no fall is detected, both after start-up and after standing up again.
constexpr float kFailGrace = 0.5f;
constexpr float kSightMargin = 1.7f;

PlayerController* Hero() { return PlayerController::Instance.Get(); }

}  // namespace

std::shared_ptr<engine::Material> EnemyController::NewDeathMaterial(const char* path) {
  auto shared = engine::Resources::Load<engine::Material>(path);
  if (!shared) {
    engine::Log::Warning(std::string("death material missing: ") + path);
    return nullptr;
  }
  // Returns a copy because StepGreyFade writes "_GrayFactor" into it; writing to the loaded
  // material would grey everything else that uses it.
  return std::make_shared<engine::Material>(*shared);
}

void EnemyController::Describe(engine::TypeBuilder<EnemyController>& t) {
  t.Field("seeCollider", &EnemyController::seeCollider)
      .Field("type", &EnemyController::type)
      .Field("animController", &EnemyController::animController)
      .Field("animSpotted", &EnemyController::animSpotted)
      .Field("isHasBarriel", &EnemyController::isHasBarriel)
      .Field("mesh", &EnemyController::mesh)
      .Field("weapon", &EnemyController::weapon)
      .Field("useMaterialColorPallet", &EnemyController::useMaterialColorPallet)
      .Field("isTutorial", &EnemyController::isTutorial)
      .Field("isAddEnemy", &EnemyController::isAddEnemy)
      .Field("isChangeZ", &EnemyController::isChangeZ)
      .Field("autoAttack", &EnemyController::autoAttack)
      .Field("attackTutorial", &EnemyController::attackTutorial)
      .Field("isBoss", &EnemyController::isBoss)
      .Method("OnStartGame", &EnemyController::OnStartGame)
      .Method("Test", &EnemyController::Test);
}

void EnemyController::OnBegin() { StartUp(); }
void EnemyController::OnTick() { Step(); }

void EnemyController::StartUp() {
  // Taken from y because Step flips the sign of z to turn the enemy, so y remains a plain size.
  const float localScaleY = transform().localScale().y;
  if (engine::GameObject* see = seeCollider.Get()) {
    float size = 0;
    if (auto* box = see->GetComponent<engine::BoxCollider>()) {
      size = box->size().z;
    } else if (auto* sphere = see->GetComponent<engine::SphereCollider>()) {
      size = sphere->radius();
    }
    // A sphere of radius 4 on an enemy scaled 1.2 gives (4 + 1.7) * 1.2 = 6.84. The margin puts
    // the distance for losing the hero beyond the collider's own size.
    distanceSee = (size + kSightMargin) * localScaleY;
  }
  if (engine::Animator* spotted = animSpotted.Get()) spotted->transform().SetLocalScale({0, 0, 0});
  switch (type) {
    case ENEMY_TYPE::DYNAMIC:
    case ENEMY_TYPE::BOX:
      _timeStartAttack = GameData::TimeStartAttackRange();
      _timeDistanceAttack = GameData::TimeDistanceAttackRange();
      _attackName = "attack2";
      break;
    case ENEMY_TYPE::SWORD:
      _timeStartAttack = GameData::TimeStartAttackMelee();
      _timeDistanceAttack = GameData::TimeDistanceAttackMelee();
      _attackName = "attack1";
      break;
    // The remaining kinds get no timings here, and Step doesn't run the attack timer for them.
    default:
      break;
  }
  isAlive = true;
  rig = gameObject().GetComponent<engine::Rigidbody>();
  if (!isTutorial && isAddEnemy) {
    if (auto* map = View::MapView::Instance()) map->AddEnemy(*this);
  }
  countDelayFail = kFailGrace;
  if (isChangeZ) {
    engine::Vec3 p = transform().localPosition();
    p.z = kPlayDepth;
    transform().SetLocalPosition(p);
  }
  if (engine::GameObject* see = seeCollider.Get()) see->SetActive(false);
  // Must follow the line above, which would otherwise switch the sight volume off again; a
  // tutorial enemy doesn't wait for the game to start.
  if (isTutorial) OnStartGame();
  scaleFactor = localScaleY;
  if (engine::Animator* spotted = animSpotted.Get()) spotted->SetEnabled(false);
}

void EnemyController::OnStartGame() {
  if (engine::GameObject* see = seeCollider.Get()) see->SetActive(true);
  // A head start on the attack timer: if the start delay is 5 seconds or less, the first attack
  // comes on the first tick with the hero in sight.
  if (attackTutorial == 1) countTime = 5;
}

void EnemyController::SeePlayer(engine::Transform& playerTransform) {
  // A repeated sighting while already engaged keeps the target and the timer, and only replays the
  // marker's growth.
  if (state == 0) {
    player = playerTransform.gameObject().GetComponentInParent<PlayerController>();
    state = 1;
    TraceEvent("see");
  }
  if (engine::Animator* spotted = animSpotted.Get()) {
    engine::Tweens::Kill(spotted->gameObject());
    engine::Tweens::Scale(spotted->transform(), 1.5f, 0.3f);
  }
}

void EnemyController::PlayerExit() {
  // The player handle is kept, so a later death is still reported to the same hero. Clearing
  // countTime makes the next sighting wait out the full start delay.
  state = 0;
  countTime = 0;
  if (engine::Animator* spotted = animSpotted.Get()) {
    engine::Tweens::Kill(spotted->gameObject());
    engine::Tweens::Scale(spotted->transform(), 0.0f, 0.3f);
  }
}

void EnemyController::Step() {
  PlayerController* hero = Hero();
  const bool started = hero != nullptr && hero->isStartGame;
  if (!started && !isTutorial) return;
  const bool gameOver = PlayerController::isGameOver;
  // Falls are looked for only without a target, and not while the enemy is being pulled.
  if (state == 0 && isAlive && !gameOver && !isPull) CheckFail();

  PlayerController* known = player.Get();
  const bool engaged =
      (state > 0 && isAlive && !gameOver && known != nullptr) || (autoAttack && known != nullptr);
  if (engaged) {
    const engine::Vec3 here = transform().position();
    const engine::Vec3 there = known->transform().position();
    // An autoAttack enemy has no range limit and keeps its target however far away it is.
    if ((there - here).Length() > distanceSee && !autoAttack) {
      PlayerExit();
      return;
    }
    const float s = scaleFactor;
    // Facing is the sign of z: positive towards a hero at greater x, negative otherwise, including
    // when both share the same x.
    transform().SetLocalScale(there.x > here.x ? engine::Vec3{s, s, s} : engine::Vec3{s, s, -s});
    if (type == ENEMY_TYPE::SWORD || type == ENEMY_TYPE::DYNAMIC || type == ENEMY_TYPE::BOX) {
      countTime += world().deltaTime();
      // With a start delay of 1 and an interval of 2, attacks come about 1, 3 and 5 seconds after
      // the sighting. The count restarts at 0 each time, so any overshoot of a tick is not carried
      // over.
      if (state == 2) {
        if (countTime >= _timeDistanceAttack) {
          Attack(true);
          countTime = 0;
        }
      } else if (state == 1 && countTime >= _timeStartAttack) {
        state = 2;
        Attack(true);
        countTime = 0;
      }
    }
  }

  if (!isAlive) StepGreyFade();
}

void EnemyController::StepGreyFade() {
  // Zero or less means no fade is running. The last step can take the count slightly below zero,
  // and GrayFactor is then called with that value.
  if (countTimeAlive <= 0) return;
  countTimeAlive -= world().deltaTime();
  const float factor = GrayFactor(countTimeAlive);
  if (enemyMar) enemyMar->SetFloat("_GrayFactor", factor);
  if (weaponMar) weaponMar->SetFloat("_GrayFactor", factor);
}

void EnemyController::Attack(bool isTrigger) {
  TraceEvent("attack");
  if (EnemyAnimationController* animation = animController.Get()) {
    animation->PlayerAnimAttack(_attackName, isTrigger);
  }
}

void EnemyController::CheckFail() {
  if (countDelayFail > 0) countDelayFail -= world().deltaTime();
  EnemyAnimationController* animation = animController.Get();
  if (isFail) {
    engine::RaycastHit hit;
    // Landing needs a "Ground" object on layer "Default" within 0.5 below the enemy's origin;
    // until then the falling state holds and the fall animation isn't triggered again.
    if (engine::Physics::Raycast(transform().position(), {0, -1, 0}, hit, 0.5f,
                                 engine::Layers::GetMask({"Default"})) &&
        hit.collider() != nullptr && hit.collider()->gameObject().CompareTag("Ground")) {
      isFail = false;
      if (animation) animation->PlayAnimStandUp();
      // Restarting the grace period also makes the fall test below fail in this same call, so
      // leftover downward speed can't knock the enemy over again at once.
      countDelayFail = kFailGrace;
    }
    if (isFail) return;
  }
  engine::Rigidbody* body = rig.Get();
  if (body != nullptr && body->velocity().y < -0.5f && countDelayFail <= 0) {
    isFail = true;
    if (animation) animation->PlayAnimFail();
    OnFail();
  }
}

void EnemyController::OnHit(engine::Vec3 direction, bool isPlayer) {
  // Keeps a second strike on a dying enemy from counting the kill twice.
  if (!isAlive) return;
  TraceEvent("hit");
  // The barrel absorbs this one hit and the enemy lives; with the flag cleared, the next hit
  // kills. Only the hero's own strike pushes him back.
  if (isHasBarriel) {
    if (isPlayer) {
      if (PlayerController* hero = Hero()) hero->OnShieldBack();
    }
    DestroyBarriel();
    return;
  }
  isAlive = false;
  // An enemy killed before it ever saw the hero has no stored player, so the current hero is told
  // instead.
  PlayerController* reported = player.Get() != nullptr ? player.Get() : Hero();
  if (!isTutorial) {
    VibrationController::VibrateShort();
    if (CameraShake* shake = CameraShake::Instance()) {
      shake->shakeDuration = GameData::TimeCameraShake();
    }
    if (reported) reported->ShowPerform();
  }
  engine::Rigidbody* body = rig.Get();
  if (body) body->SetUseGravity(true);
  if (engine::GameObject* see = seeCollider.Get()) see->SetActive(false);
  engine::Tweens::Kill(gameObject());
  if (engine::Animator* spotted = animSpotted.Get()) spotted->gameObject().SetActive(false);
  // Takes this object off the layer that LivingEnemyAhead casts against, so projectiles stop
  // picking it as a target.
  gameObject().SetLayer(engine::Layers::NameToLayer("EnemyDie"));

  float hideDelay = kHideDelay;
  float bloodSide = 0;
  RagdollView* ragdoll = gameObject().GetComponentInChildren<RagdollView>(true);
  // Shorter than 0.00001, the same limit below which EnemyAttack passes a zero direction. There is
  // no side to fall to, so the death animation is skipped, the ragdoll goes to 1 and the blood
  // follows the enemy's facing.
  if (direction.SqrLength() < 1e-10f) {
    hideDelay = kHideDelayNoDirection;
    if (body) body->SetVelocity({0, 0, 0});
    if (ragdoll) ragdoll->ActiveRagdoll(1, 1);
    bloodSide = transform().localScale().z;
  } else {
    OnDie();
    if (body) body->SetVelocity({0, 0, 0});
    if (ragdoll) ragdoll->ActiveRagdoll(direction.x, 1);
    bloodSide = direction.x;
  }
  CreateFxBlood(transform(), bloodSide);
  countTimeAlive = kFadeSeconds;
  ApplyDeathMaterials();
  // The hero hears of the death twice: here at once, and through CheckEnd when HideProcess has
  // removed the body.
  if (reported) reported->PreCheckEnd();
  TraceEvent("die");
  StartRoutine(HideProcess(hideDelay));
}

void EnemyController::ApplyDeathMaterials() {
  if (engine::SkinnedMeshRenderer* body = mesh.Get()) {
    enemyMar = NewDeathMaterial(isBoss ? "Material/BossDie" : "Material/EnemyDie");
    if (enemyMar) body->SetMaterial(enemyMar);
  }
  engine::Transform* weaponTransform = weapon.Get();
  if (weaponTransform == nullptr) return;
  if (auto* thrown = weaponTransform->gameObject().GetComponentInChildren<ThrowWeapon>(true))
    thrown->OffFx();
  auto* renderer = weaponTransform->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (renderer == nullptr) return;
  weaponMar = NewDeathMaterial(useMaterialColorPallet ? "Material/WeaponDie" : "Material/EnemyDie");
  if (weaponMar) renderer->SetMaterial(weaponMar);
}

engine::Routine EnemyController::HideProcess(float delay) {
  // The same delay is waited twice: with 5 seconds the shrink starts at 5 and the object goes off
  // at 10.
  co_await engine::WaitSeconds(delay);
  // What shrinks is the second child of the first child; a model built otherwise skips the shrink
  // and is simply switched off.
  if (transform().childCount() > 0 && transform().GetChild(0)->childCount() > 1) {
    engine::Tweens::Scale(*transform().GetChild(0)->GetChild(1), 0.0f, 0.2f);
  }
  co_await engine::WaitSeconds(delay);
  gameObject().SetActive(false);
  if (!isTutorial) {
    if (PlayerController* reported = player.Get() != nullptr ? player.Get() : Hero()) {
      reported->CheckEnd();
    }
  }
}

// Counts the kill and places the effects. Only the sign of alpha matters: above zero the blood
// sprays unmirrored, while zero or less mirrors it in x.
void EnemyController::CreateFxBlood(engine::Transform& body, float alpha) {
  View::MapView* map = View::MapView::Instance();
  // A scene without a MapView counts as an ordinary level, so the kill is scored.
  if (map == nullptr || !map->isTutorial) {
    if (FxComboView* streak = FxComboView::Instance()) streak->OnCombo();
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->KillEnemy();
  }
  ControlPool* pool = ControlPool::Instance();
  if (pool == nullptr) return;
  const engine::Vec3 at = body.position() + engine::Vec3{0, 1.5f, 0};
  if (engine::Transform* blood = pool->CreatePoolByType(body, POOL_TYPE::FX_BLOOD)) {
    // Detached so the effect outlives the body, which shrinks and is switched off. Rotation and
    // scale are set afterwards because detaching keeps the world transform, including the enemy's
    // mirrored z.
    blood->SetParent(nullptr, true);
    blood->SetLocalRotation(engine::Quat::Identity());
    blood->SetLocalScale(alpha > 0 ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
    blood->SetPosition(at);
  }
  if (engine::Transform* hit = pool->CreatePoolByType(body, POOL_TYPE::FX_HIT)) {
    hit->SetParent(nullptr, true);
    hit->SetLocalRotation(engine::Quat::Identity());
    hit->SetLocalScale({1, 1, 1});
    hit->SetPosition(at);
  }
}

void EnemyController::OnDie() {
  if (EnemyAnimationController* animation = animController.Get()) animation->PlayAnimDie();
  if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>()) {
    // Lowers the collider to suit a fallen body; only hits with a direction come through here.
    capsule->SetHeight(0.5f);
  }
}

void EnemyController::DestroyBarriel() { isHasBarriel = false; }

void EnemyController::HitPlayer(engine::Transform& target) {
  // A weapon still swinging after its owner's death does no harm through this path.
  if (!isAlive) return;
  // Drops the target after a successful strike, so no further attack is timed until SeePlayer runs
  // again.
  state = 0;
  if (auto* hero = target.gameObject().GetComponent<PlayerController>()) {
    hero->OnHit(transform().position(), false);
  }
}

void EnemyController::Test() { world().SetTimeScale(1); }

void EnemyController::TraceEvent(const char* what) const {
  engine::Trace::Emit("enemy", {{"what", what}, {"name", gameObject().name}});
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::EnemyController)
