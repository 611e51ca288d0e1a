/*
 * Forwards the handle's calls to the tween through Live, whose shared pointer keeps the tween in
 * memory until the call returns, whatever callbacks Kill runs meanwhile.
 */
#include "tween/TweenRef.h"

#include "tween/Tween.h"

namespace engine {

// A finished or killed tween stays in the service's list until the end of a pass, so a successful
// lock alone does not mean it still runs.
std::shared_ptr<Tween> TweenRef::Live() const {
  std::shared_ptr<Tween> t = tween_.lock();
  return t && t->IsActive() ? t : nullptr;
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto t = Live()) t->SetDelay(seconds);
  return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto t = Live()) t->SetEase(ease);
  return *this;
}

TweenRef& TweenRef::SetUpdate(bool realTime) {
  if (auto t = Live()) t->SetRealTime(realTime);
  return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> f) {
  if (auto t = Live()) t->SetOnUpdate(std::move(f));
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> f) {
  if (auto t = Live()) t->SetOnComplete(std::move(f));
  return *this;
}

TweenRef& TweenRef::SetTarget(TweenTarget target) {
  if (auto t = Live()) t->SetTarget(target);
  return *this;
}

void TweenRef::Kill(bool complete) {
  if (auto t = Live()) t->Kill(complete);
}

bool TweenRef::IsActive() const { return Live() != nullptr; }

}  // namespace engine
