/*
 * Decides what a weapon's trigger volume does on contact: hurt the hero, explode, or turn round
 * and fly back to its owner. SetEnemy or SetBoss names the owner and clears isBack, and OnAttack,
 * OffAttack and PlayTrail switch isAttack, without which contacts are ignored. A knock-back sets
 * isBack, tweens the weapon home and ends in ReturnToEnemy or ReturnToBoss, which deal the damage
 * and hand the weapon to the pool. A pooled weapon therefore needs its owner set again before it
 * can hit anything.
 */
#include "controller/enemy/EnemyAttack.h"

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "controller/enemy/ThrowWeapon.h"
#include "core/Ease.h"
#include "foundation/GameData.h"
#include "physics/Collider.h"
#include "scene/Layers.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "view/ExplosionView.h"

ENGINE_COMPONENT(Vantor::Controller::EnemyAttack)

namespace Vantor::Controller {

using engine::Vec3;

namespace {

void PlaySound(const std::string& name) {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName(name);
}

// An explosion effect from the pool, taken under `owner` and moved to the root at `at`.
engine::Transform* SpawnExplosion(engine::Transform& owner, Vec3 at) {
  ControlPool* pool = ControlPool::Instance();
  engine::Transform* fx = pool ? pool->CreatePoolByType(owner, POOL_TYPE::EXPLOSION) : nullptr;
  if (!fx) return nullptr;
  fx->SetParent(nullptr, true);
  fx->SetPosition(at);
  return fx;
}

void GiveBack(engine::Transform* t) {
  if (!t) return;
  if (ControlPool* pool = ControlPool::Instance()) pool->Remove(*t);
}

}  // namespace

void EnemyAttack::Describe(engine::TypeBuilder<EnemyAttack>& t) {
  t.Field("enemy", &EnemyAttack::enemy)
      .Field("mCollider", &EnemyAttack::mCollider)
      .Field("isThrow", &EnemyAttack::isThrow)
      .Field("isExplosion", &EnemyAttack::isExplosion)
      .Field("isAutoAttack", &EnemyAttack::isAutoAttack)
      .Field("trail", &EnemyAttack::trail)
      .Field("throwWeapon", &EnemyAttack::throwWeapon)
      .Field("isRemoveObj", &EnemyAttack::isRemoveObj)
      .Method("OnAttack", &EnemyAttack::OnAttack)
      .Method("OffAttack", &EnemyAttack::OffAttack)
      .Method("PlayTrail", &EnemyAttack::PlayTrail);
}

float EnemyAttack::BackDuration(float distance) {
  // At a fly speed of 10, a distance of 5 takes 5 / 10 * 0.0625 = 0.03125 seconds.
  return distance / GameData::WeaponSpeedFly() * 0.0625f;
}

void EnemyAttack::OnCreate() {
  if (mCollider) mCollider->SetEnabled(true);
}

void EnemyAttack::SetTrail(bool on) {
  if (trail) trail->SetActive(on);
}

void EnemyAttack::SetEnemy(EnemyController& owner) {
  enemy = owner;
  isBack = false;
  // A held weapon is live at once, while a thrown one waits for PlayTrail or OnAttack. SetBoss
  // leaves this flag alone.
  isAttack = !isThrow;
  SetTrail(false);
}

void EnemyAttack::SetBoss(BossController& owner) {
  boss = owner;
  isBack = false;
}

void EnemyAttack::OnAttack() { isAttack = true; }

void EnemyAttack::OffAttack() { isAttack = false; }

void EnemyAttack::PlayTrail() {
  SetTrail(true);
  isAttack = true;
}

void EnemyAttack::OnTriggerBegin(engine::Collider& other) {
  // The isBack test keeps a weapon on its way home from hurting the hero or being knocked back
  // twice.
  if (isBack || PlayerController::isGameOver || !isAttack) return;
  engine::GameObject& o = other.gameObject();
  const bool cuts = isThrow && !isExplosion;
  // An auto-attacking volume goes by tag, not layer, and returns here, so touching the hero
  // neither explodes it nor knocks it back.
  if (isAutoAttack && o.tag == "Player") {
    if (auto* hero = o.GetComponentInParent<PlayerController>())
      hero->OnHit(transform().position(), false);
    if (cuts) PlaySound("Spike");
    return;
  }
  PlayerController* main = PlayerController::Instance.Get();
  // While noBomAttack is set the hero takes no harm from the layer test below, and a thrown weapon
  // is knocked back instead.
  const bool immune = main && main->noBomAttack;
  if (o.layer() == engine::Layers::NameToLayer("Player") && !immune) {
    if (cuts) PlaySound("Spike");
    // The explosion is tested first because an explosive weapon may also have an enemy. A boss's
    // weapon has none and falls through to the last case, hitting from its own position.
    if (isExplosion) {
      Explode(other.transform());
    } else if (enemy) {
      enemy->HitPlayer(other.transform());
      PlaySound("Slash");
    } else if (auto* hero = o.GetComponentInParent<PlayerController>()) {
      hero->OnHit(transform().position(), false);
    }
  }
  if (isThrow && (o.layer() == engine::Layers::NameToLayer("PlayerMove") || immune)) KnockBack();
}

void EnemyAttack::Explode(engine::Transform& /*target*/) {
  engine::Transform* exploding = transform().parent();
  // The whole weapon goes, whoever threw it: a boss's bomb has no enemy, and giving back only
  // the volume's holder would leave its root flying on without it.
  if (throwWeapon) exploding = &throwWeapon->transform();
  if (throwWeapon && enemy)
    throwWeapon->OnKick(transform().position() - (enemy->transform().position() + Vec3(0, 1, 0)));
  if (exploding) {
    // The flight tween has to stop before the object is pooled, or it would go on moving a weapon
    // already given back.
    engine::Tweens::Kill(*exploding);
    if (isRemoveObj) GiveBack(exploding);
  }
  SpawnExplosion(transform(), transform().position());
  PlaySound("Bomb");
}

void EnemyAttack::KnockBack() {
  // Set before the owner is looked up, so even a weapon without one stops reacting to contacts.
  isBack = true;
  engine::Transform* parent = transform().parent();
  engine::Transform* owner = enemy ? &enemy->transform() : boss ? &boss->transform() : nullptr;
  if (!owner || !parent) return;
  const Vec3 from = owner->position();
  const Vec3 to = parent->position() - from;
  const float distance = to.Length();
  // The guard avoids dividing by almost zero. An offset of (3, 4, 0) gives distance 5 and
  // direction (0.6, 0.8, 0); a zero direction reaches EnemyController::OnHit as a hit without
  // direction.
  const Vec3 dir = distance > 0.00001f ? to / distance : Vec3();
  const float duration = BackDuration(distance);
  SetTrail(true);
  engine::Transform* flying = nullptr;
  std::function<void()> done;
  if (enemy) {
    flying = parent;
    if (throwWeapon) {
      throwWeapon->OnKick(transform().position() - (from + Vec3(0, 1, 0)));
      flying = &throwWeapon->transform();
    }
    done = [this, dir] { ReturnToEnemy(dir); };
  } else {
    flying = parent->parent();
    done = [this, dir] { ReturnToBoss(dir); };
  }
  if (!flying) return;
  // Ends the outward throw first, so that two tweens don't pull the weapon different ways.
  engine::Tweens::Kill(*flying);
  engine::Tweens::Move(*flying, from + Vec3(0, 1, 0), duration)
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(done));
}

void EnemyAttack::ReturnToEnemy(Vec3 direction) {
  // The owner is looked up again on arrival since it may have gone during the flight; the weapon
  // is given back either way.
  EnemyController* owner = enemy.Get();
  if (owner) {
    if (isExplosion) {
      engine::Transform* fx =
          SpawnExplosion(transform(), owner->transform().position() + Vec3(0, 1, 0));
      if (fx) {
        if (auto* blast = fx->gameObject().GetComponent<ExplosionView>())
          blast->OnHitEnemy(*owner, -direction);
      }
      if (!owner->CheckTutorial()) PlaySound("Bomb");
    } else {
      PlaySound("Spike");
      owner->OnHit(direction, false);
    }
  }
  if (engine::Transform* parent = transform().parent()) GiveBack(parent->parent());
}

void EnemyAttack::ReturnToBoss(Vec3 direction) {
  if (BossController* owner = boss.Get()) {
    engine::Transform* fx =
        SpawnExplosion(transform(), owner->transform().position() + Vec3(0, 1, 0));
    if (fx) {
      if (auto* blast = fx->gameObject().GetComponent<ExplosionView>())
        blast->OnHitBoss(*owner, -direction);
    }
    PlaySound("Bomb");
  }
  if (engine::Transform* parent = transform().parent()) GiveBack(parent->parent());
}

}  // namespace Vantor::Controller
