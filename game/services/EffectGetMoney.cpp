/*
 * Plays a coin burst in three steps: Play scatters the coins from their parent's origin, FlyHome
 * sends each to the target, and Arrived counts them in. When the count matches the number
 * launched, a routine waits and runs the caller's action. With the tween times used here that is
 * about 0.3 + 0.5 + 0.3 = 1.1 s after Play. The helpers at the top convert between screen pixels
 * and a coin's local units, which the flight needs because coin and counter may sit under
 * different parents.
 */
#include "services/EffectGetMoney.h"

#include "core/Random.h"
#include "tween/Tweens.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Vantor {

namespace {

// Pixels per unit of the space a UI element's local position is measured in.
engine::Vec2 ParentPixelsPerUnit(const engine::Transform& t) {
  // The search starts at the parent, since a local position is measured in the parent's space. The
  // nearest rectangle or canvas decides, and a rectangle is preferred when one object has both.
  for (engine::Transform* p = t.parent(); p; p = p->parent()) {
    if (auto* r = p->gameObject().GetComponent<engine::RectTransform>()) return r->PixelsPerUnit();
    if (auto* c = p->gameObject().GetComponent<engine::Canvas>()) return {c->scale(), c->scale()};
  }
  return {1, 1};
}

// Where the pivot of a UI element is on screen; without a rectangle, its parent's centre.
engine::Vec2 PivotOnScreen(const engine::Transform& t) {
  if (auto* r = t.gameObject().GetComponent<engine::RectTransform>()) {
    engine::UiRect s = r->ScreenRect();
    // The pivot is a fraction of the rectangle: x 100, width 50 and pivot 0.5 give 125.
    return {s.x + r->pivot.x * s.width, s.y + r->pivot.y * s.height};
  }
  for (engine::Transform* p = t.parent(); p; p = p->parent())
    if (auto* r = p->gameObject().GetComponent<engine::RectTransform>()) {
      const engine::Vec2 ppu = ParentPixelsPerUnit(t);
      return EffectGetMoney::ScreenCentre(*r) +
             engine::Vec2{t.localPosition().x * ppu.x, t.localPosition().y * ppu.y};
    }
  return {t.localPosition().x, t.localPosition().y};
}

}  // namespace

void EffectGetMoney::Describe(engine::TypeBuilder<EffectGetMoney>& t) {
  t.Field("target", &EffectGetMoney::target).Field("money", &EffectGetMoney::money);
}

engine::Vec2 EffectGetMoney::ScreenCentre(const engine::RectTransform& rect) {
  engine::UiRect s = rect.ScreenRect();
  return {s.x + s.width / 2, s.y + s.height / 2};
}

engine::Vec3 EffectGetMoney::LocalPositionAt(const engine::Transform& t, engine::Vec2 screen) {
  const engine::Vec2 ppu = ParentPixelsPerUnit(t);
  const engine::Vec2 now = PivotOnScreen(t);
  engine::Vec3 local = t.localPosition();
  // Moves by the remaining screen distance turned into local units: at 2 pixels per unit, going
  // from x 100 to x 300 adds 100. An axis with zero scale keeps its old value, avoiding a division
  // by zero.
  if (ppu.x != 0) local.x += (screen.x - now.x) / ppu.x;
  if (ppu.y != 0) local.y += (screen.y - now.y) / ppu.y;
  return local;
}

void EffectGetMoney::Play(std::function<void()> action) {
  arrived_ = 0;
  launched_ = 0;
  action_ = std::move(action);
  for (engine::Handle<engine::Transform>& h : money) {
    engine::Transform* coin = h.Get();
    // Empty handles are not counted as launched; otherwise the arrivals could never add up to the
    // total.
    if (!coin) continue;
    coin->SetLocalPosition({});
    coin->SetLocalScale({});
    coin->gameObject().SetActive(true);
    ++launched_;
    const int x = engine::Random::RangeInt(-kScatter, kScatter - 1);
    const int y = engine::Random::RangeInt(-kScatter, kScatter - 1);
    // Ends before the 0.3 s scatter does, so it is over when FlyHome starts its own scale tween.
    engine::Tweens::Scale(*coin, 2.0f, 0.2f);
    // A handle, not a pointer, so the callback can tell whether the coin still exists.
    engine::Handle<engine::Transform> keep = coin;
    engine::Tweens::LocalMove(*coin, {float(x), float(y), 0}, kScatterSeconds)
        .OnComplete([this, keep] {
          if (engine::Transform* c = keep.Get()) FlyHome(*c);
        })
        .SetTarget(this);
  }
}

void EffectGetMoney::FlyHome(engine::Transform& coin) {
  engine::Tweens::Scale(coin, 1.5f, 0.4f);
  engine::Vec3 end = coin.localPosition();
  // Without a target the coin stays where it scattered to, but still takes the flight time and is
  // counted, so the action still runs.
  if (engine::RectTransform* to = target.Get()) end = LocalPositionAt(coin, ScreenCentre(*to));
  engine::Handle<engine::Transform> keep = &coin;
  engine::Tweens::LocalMove(coin, end, kFlySeconds)
      .OnComplete([this, keep] {
        if (engine::Transform* c = keep.Get()) c->gameObject().SetActive(false);
        Arrived();
      })
      .SetTarget(this);
}

void EffectGetMoney::Arrived() {
  ++arrived_;
  if (arrived_ == launched_) StartRoutine(InvokeAfterDelay());
}

engine::Routine EffectGetMoney::InvokeAfterDelay() {
  co_await engine::WaitSeconds(kPayDelay);
  // Moving the action into a local keeps it alive while it runs, even if it calls Play again and
  // replaces `action_`. An empty action is skipped.
  if (auto action = std::move(action_)) action();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::EffectGetMoney)
