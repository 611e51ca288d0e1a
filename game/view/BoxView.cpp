#include "view/BoxView.h"

#include <algorithm>

#include "controller/enemy/EnemyAhead.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Random.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "services/CashView.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"
#include "view/SwitchOffAfter.h"

namespace Vantor::Controller {

void BoxView::Describe(engine::TypeBuilder<BoxView>& t) {
  t.Field("tutorial", &BoxView::tutorial)
      .Field("listException", &BoxView::listException)
      .Field("checkPoint", &BoxView::checkPoint)
      .Field("rig", &BoxView::rig)
      .Field("changeZ", &BoxView::changeZ)
      .Field("isTutorial", &BoxView::isTutorial)
      .Field("playSound", &BoxView::playSound)
      .Field("boxAbove", &BoxView::boxAbove)
      .Field("autoCalculator", &BoxView::autoCalculator)
      .Method("OnKick", &BoxView::OnKick);
}

void BoxView::OnBegin() {
  boxCollider = gameObject().GetComponent<engine::BoxCollider>();
  if (changeZ) {
    engine::Vec3 p = transform().localPosition();
    p.z = EnemyController::kPlayDepth;
    transform().SetLocalPosition(p);
  }
  if (!rig) rig = gameObject().GetComponent<engine::Rigidbody>();
  engine::Rigidbody* body = rig.Get();
  if (body) body->SetIsKinematic(true);
  if (autoCalculator) {
    if (engine::BoxCollider* box = boxCollider.Get()) {
      engine::Physics::SyncTransforms();
      std::vector<engine::Handle<engine::GameObject>> touching;
      for (engine::Collider* c :
           engine::Physics::OverlapBox(transform().position() + box->center(), box->size() * 0.5f))
        touching.emplace_back(c->gameObject());
      for (auto& h : touching)
        if (engine::GameObject* go = h.Get()) AddException(*go);
    }
  }
  if (body) body->SetIsKinematic(false);
}

bool BoxView::IsListed(const engine::GameObject& go) const {
  return std::any_of(listException.begin(), listException.end(),
                     [&go](const engine::Handle<engine::GameObject>& h) { return h.Get() == &go; });
}

void BoxView::AddException(engine::GameObject& go) {
  if (IsListed(go)) return;
  if (engine::Rigidbody* body = rig.Get()) body->SetVelocity({});
  if (go.layer() == engine::Layers::NameToLayer("NoCollision") || &go == &gameObject()) return;
  listException.emplace_back(go);
  engine::BoxCollider* box = boxCollider.Get();
  if (!box || !go.GetComponent<engine::BoxCollider>()) return;
  // Scenery on "Default" that is not a floor never carries the box.
  if (go.layer() == engine::Layers::NameToLayer("Default") && !go.CompareTag("Ground")) return;
  // A support's first child marks its top; one without a child has no top to rest on.
  engine::Transform* mark = go.transform().childCount() > 0 ? go.transform().GetChild(0) : nullptr;
  if (!mark) return;
  const float top = mark->position().y;
  const engine::Vec3 p = transform().position();
  const float bottom = p.y + box->center().y - box->size().y * 0.5f;
  // Only a support below the box's middle carries it: a crate stacked on this one, or a ledge
  // overhead that the kick zone reaches, is learned but would otherwise lift the box onto it.
  if (top > bottom && top < p.y + box->center().y)
    transform().SetPosition({p.x, top + box->size().y * 0.5f, p.z});
}

void BoxView::OnTick() {
  if (timeException < kCountSeconds) timeException += world().deltaTime();
  if (!isActive) return;
  engine::Rigidbody* body = rig.Get();
  if (engine::Transform* target =
          LivingEnemyAhead(checkPoint, body ? body->velocity() : engine::Vec3())) {
    SetTimeScale(GameData::SlowKillEnemyFactor());
    enemyAboutAttack = *target;
    return;
  }
  if (enemyAboutAttack) {
    PlayerController* hero = PlayerController::Instance.Get();
    if (!hero || !hero->CheckIsSlowMotion()) SetTimeScale(1);
    enemyAboutAttack = {};
  }
}

void BoxView::SetTimeScale(float value) {
  // Never a tutorial box's slow motion.
  if (!isTutorial) SetCampaignTimeScale(world(), value);
}

void BoxView::OnCollisionBegin(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  // Contacts are reported after the step, when the solver has already stopped the box against
  // what it hit: its speed is the one from before the step.
  const engine::Rigidbody* theirs = collision.rigidbody();
  const engine::Vec3 before = (theirs ? theirs->velocity() : engine::Vec3()) -
                              collision.relativeVelocity;
  Contact(*other, true, before.Length());
}

void BoxView::OnTriggerBegin(engine::Collider& other) {
  const engine::Rigidbody* body = rig.Get();
  Contact(other.gameObject(), false, body ? body->velocity().Length() : 0, &other);
}

void BoxView::OnTriggerStay(engine::Collider& other) {
  // The kick zone may have met the wall long before the box itself does: a flying box keeps
  // asking until its own shape arrives.
  if (!isActive) return;
  const engine::Rigidbody* body = rig.Get();
  Contact(other.gameObject(), false, body ? body->velocity().Length() : 0, &other);
}

bool BoxView::Reaches(const engine::Collider& other) const {
  const engine::BoxCollider* box = boxCollider.Get();
  if (!box) return true;
  const auto touching = engine::Physics::OverlapBox(transform().position() + box->center(),
                                                    box->size() * 0.5f);
  return std::find(touching.begin(), touching.end(), &other) != touching.end();
}

void BoxView::Contact(engine::GameObject& other, bool physical, float speed,
                      const engine::Collider* trigger) {
  if (timeException < kLearnSeconds && autoCalculator) {
    AddException(other);
    return;
  }
  if (IsListed(other) || !(other.CompareTag("Enemy") || other.CompareTag("Wall"))) return;
  engine::Rigidbody* body = rig.Get();
  if (!body || speed < kRestSpeed) return;
  // A trigger contact may be the kick zone around the box (the hero's aim range), which
  // reaches walls and enemies well before the box does: only the box's own shape bursts it.
  if (trigger && !Reaches(*trigger)) return;
  OnHit();
  if (physical) OnPull();
  body->SetVelocity({});
  if (!other.CompareTag("Enemy")) return;
  if (auto* enemy = other.GetComponentInParent<EnemyController>()) {
    engine::Vec3 d = transform().position() - enemy->transform().position();
    const float len = d.Length();
    enemy->OnHit(len > 1e-5f ? d / len : engine::Vec3(), false);
  }
}

void BoxView::OnHit() {
  DeActiveTutorial();
  if (playSound)
    if (auto* sound = CoreSound::SoundManager::Instance()) sound->PlaySoundByName("Crate");
  const int pieces = engine::Layers::NameToLayer("TransparentFX");
  for (engine::Rigidbody* part : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    part->gameObject().SetLayer(pieces);
    part->SetIsKinematic(false);
    part->transform().SetLocalEulerAngles(
        {float(engine::Random::RangeInt(0, 360)), float(engine::Random::RangeInt(0, 360)), 0});
    part->SetVelocity({engine::Random::Range(-10, 10), engine::Random::Range(-8, 8), 0});
  }
  if (engine::Rigidbody* body = rig.Get()) body->SetIsKinematic(true);
  if (!isTutorial) {
    ControlPool* pool = ControlPool::Instance();
    engine::Transform* coin = pool ? pool->CreatePoolByType(transform(), POOL_TYPE::CASH) : nullptr;
    PlayerController* hero = PlayerController::Instance.Get();
    if (coin) {
      coin->SetParent(nullptr, true);
      coin->SetRotation(engine::Quat::Identity());
      coin->SetLocalScale({1, 1, 1});
      coin->SetPosition(transform().position());
      if (auto* cash = coin->gameObject().GetComponent<CashView>(); cash && hero)
        cash->Init(hero->transform());
    }
  }
  StartRoutine(View::SwitchOffAfter(gameObject(), kHideDelay));
}

void BoxView::OnPull() {
  OnKickBox();
  if (engine::BoxCollider* box = boxCollider.Get()) box->SetIsTrigger(true);
  gameObject().SetLayer(engine::Layers::NameToLayer("EnemyCollider"));
  isActive = true;
}

void BoxView::OnKickBox() {
  isKick = true;
  BoxView* above = boxAbove.Get();
  if (!above || !above->gameObject().activeInHierarchy() || above->isKick) return;
  if (engine::Rigidbody* body = above->rig.Get()) body->SetVelocity({0, -1, 0});
}

}  // namespace Vantor::Controller

ENGINE_COMPONENT(Vantor::Controller::BoxView)
