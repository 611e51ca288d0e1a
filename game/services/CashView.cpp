/*
 * Moves a coin in two phases: a tween grows it from nothing where it stands, then OnTick slides it
 * to the hero. The `player` handle switches between them: empty during the pop, set when the tween
 * completes, cleared on arrival. Arrive gives the coin back to the pool, leaves a sparkle at that
 * point and credits the header.
 */
#include "services/CashView.h"

#include <algorithm>

#include "render/ParticleSystem.h"
#include "services/ControlPool.h"
#include "tween/Tweens.h"
#include "ui/HeaderView.h"

namespace Vantor {

void CashView::Describe(engine::TypeBuilder<CashView>&) {}

void CashView::Init(engine::Transform& hero) {
  // A reused coin must not home while it is still popping in.
  player.Reset();
  startPos = transform().position();
  time = 0;
  gameObject().SetActive(true);
  transform().SetLocalScale({});
  engine::Handle<engine::Transform> target = &hero;
  engine::Tweens::Scale(transform(), 1.0f, kPopSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, target] { player = target; });
}

void CashView::OnTick() {
  engine::Transform* hero = player.Get();
  if (!hero) return;
  // `time` is the fraction flown: after 0.25 s it is 0.5, halfway between `startPos` and where the
  // hero is now, so a moving hero is still met.
  time += kFlySpeed * world().deltaTime();
  const float t = std::clamp(time, 0.0f, 1.0f);
  transform().SetPosition(startPos + (hero->position() - startPos) * t);
  if (time >= 1) Arrive();
}

void CashView::Arrive() {
  player.Reset();
  // Read before the coin goes back to the pool, because the effect is placed here afterwards.
  const engine::Vec3 at = transform().position();
  ControlPool* pool = ControlPool::Instance();
  if (pool) pool->Remove(transform());
  engine::Transform* fx =
      pool ? pool->CreatePoolByType(transform(), POOL_TYPE::FX_GET_MONEY) : nullptr;
  if (fx) {
    fx->SetParent(nullptr, false);
    fx->SetPositionAndRotation(at, engine::Quat::Identity());
    fx->SetLocalScale({1, 1, 1});
    if (fx->childCount() > 0)
      if (auto* sparkle = fx->GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>())
        sparkle->Play();
  }
  if (UI::HeaderView* header = UI::HeaderView::Instance.Get()) header->AddMoneyBox();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::CashView)
