/*
 * Plays a foe's death as one timed routine plus a motion done each frame. ActiveRagdoll ignores
 * its direction and force and starts Shatter, which swaps the body for loose pieces and lets
 * physics scatter them for 0.3 s. Shatter then stops them and sets `isMove`, and from there OnTick
 * draws them to the hero until the routine switches the container off.
 */
#include "modes/xmas/RagdollXmas.h"

#include <algorithm>

#include "controller/hero/PlayerController.h"
#include "core/Random.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "scene/Layers.h"
#include "scene/World.h"
#include "services/ControlPool.h"
#include "services/SoundManager.h"

void RagdollXmas::Describe(engine::TypeBuilder<RagdollXmas>& t) {
  t.Base<Vantor::Controller::RagdollView>()
      .Field("breakContainer", &RagdollXmas::breakContainer)
      .Field("breaksElement", &RagdollXmas::breaksElement)
      .Field("body", &RagdollXmas::body)
      .Field("weapon", &RagdollXmas::weapon);
}

void RagdollXmas::ActiveRagdoll(float /*dir*/, float /*factorDie*/) { StartRoutine(Shatter()); }

// Grows linearly with the time since the stop: 0.25 s gives 0.5, and from 0.5 s on it stays at 1,
// so a piece cannot overshoot the hero.
float RagdollXmas::HomingFraction(float countTime) {
  return std::clamp(countTime / kHomingSeconds, 0.0f, 1.0f);
}

engine::Routine RagdollXmas::Shatter() {
  if (engine::Renderer* r = body.Get()) r->SetEnabled(false);
  if (engine::GameObject* w = weapon.Get()) w->SetActive(false);
  if (engine::GameObject* container = breakContainer.Get()) {
    // Detached before it is shown, so that moving or switching off the foe does not take the
    // pieces along.
    container->transform().SetParent(nullptr, true);
    container->SetActive(true);
  }
  // The pieces meet the room but never the fighters, or they would shove the hero.
  const int layer = engine::Layers::NameToLayer("Ragdoll");
  for (const auto& piece : breaksElement) {
    engine::Rigidbody* rb = piece.Get();
    if (!rb) continue;
    if (auto* r = rb->gameObject().GetComponent<engine::Renderer>()) r->SetEnabled(true);
    rb->SetUseGravity(true);
    rb->gameObject().SetLayer(layer);
    rb->transform().SetLocalEulerAngles({static_cast<float>(engine::Random::RangeInt(0, 360)),
                                         static_cast<float>(engine::Random::RangeInt(0, 360)), 0});
    // No speed along z: the pieces scatter in the x-y plane.
    rb->SetVelocity({engine::Random::Range(-10, 10), engine::Random::Range(-8, 8), 0});
  }
  co_await engine::WaitSeconds(kScatterSeconds);
  // Gravity and leftover speed must be gone before `isMove` is set, or physics would work against
  // the positions OnTick writes.
  for (const auto& piece : breaksElement) {
    if (engine::Rigidbody* rb = piece.Get()) {
      rb->SetUseGravity(false);
      rb->SetVelocity({});
    }
  }
  isMove = true;
  co_await engine::WaitSeconds(kHoldSeconds);
  // Fetched after the wait because the hero may have gone meanwhile, and used up before the next
  // wait, so the raw pointer is not kept across one. Without a hero the effect is skipped but the
  // sound still plays.
  auto* hero = Vantor::Controller::PlayerController::Instance.Get();
  if (auto* pool = Vantor::ControlPool::Instance(); pool && hero) {
    if (engine::Transform* fx = pool->CreatePoolByType(transform(), Vantor::POOL_TYPE::FX_GET_MONEY)) {
      fx->SetParent(nullptr, true);
      fx->SetPosition(hero->transform().position());
      fx->SetLocalRotation(engine::Quat::Identity());
      fx->SetLocalScale({1, 1, 1});
      if (fx->childCount() > 0)
        if (auto* p = fx->GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()) p->Play();
    }
  }
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("Collect_money");
  co_await engine::WaitSeconds(kCollectSeconds);
  if (engine::GameObject* container = breakContainer.Get()) container->SetActive(false);
}

void RagdollXmas::OnTick() {
  if (!isMove) return;
  // The clock runs even while there is no hero.
  countTime += world().deltaTime();
  auto* hero = Vantor::Controller::PlayerController::Instance.Get();
  if (!hero) return;
  const engine::Vec3 target = hero->transform().position();
  const float f = HomingFraction(countTime);
  for (const auto& piece : breaksElement) {
    if (engine::Rigidbody* rb = piece.Get()) {
      const engine::Vec3 at = rb->transform().position();
      // The fraction applies to the distance still left, not to the whole way: 4 units away at 0.5
      // moves a piece 2, and the next frame starts from the remaining 2. The target is read each
      // frame, so the pieces follow a moving hero.
      rb->transform().SetPosition(at + (target - at) * f);
    }
  }
}

ENGINE_COMPONENT(RagdollXmas)
