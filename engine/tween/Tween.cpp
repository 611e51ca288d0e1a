#include "tween/Tween.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of doubles: a 1 s tween at 60 fps ends on frame 60, not 61.
constexpr double kTimeSlack = 1e-7;
}  // namespace

Tween::Tween(Starter starter, float duration)
    : starter_(std::move(starter)), duration_(std::max(duration, 0.0f)) {}

void Tween::SetDelay(float seconds) {
  if (phase_ == Phase::Delayed) delay_ = std::max(seconds, 0.0f);
}

void Tween::SetOnUpdate(std::function<void()> f) {
  // Shared so that a callback replacing itself does not destroy the function it runs in.
  onUpdate_ = f ? std::make_shared<std::function<void()>>(std::move(f)) : nullptr;
}

bool Tween::ObjectsAlive() const {
  if (!bound_.IsNull() && !Object::Find(bound_)) return false;
  return target_.IsAlive();
}

bool Tween::IsActive() const { return phase_ != Phase::Done && ObjectsAlive(); }

void Tween::MarkCreated(double scaledNow, double realNow) {
  scaledCreated_ = scaledNow;
  realCreated_ = realNow;
}

void Tween::Write(float fraction) {
  if (writer_) writer_(EaseEvaluate(ease_, fraction));
  if (auto update = onUpdate_) (*update)();
}

void Tween::Advance(double scaledNow, double realNow) {
  if (phase_ == Phase::Done) return;
  if (!ObjectsAlive()) {
    phase_ = Phase::Done;
    return;
  }
  double elapsed = realTime_ ? realNow - realCreated_ : scaledNow - scaledCreated_;
  if (phase_ == Phase::Delayed) {
    if (elapsed + kTimeSlack < delay_) return;
    phase_ = Phase::Playing;
    writer_ = starter_();
    // The getter is the caller's code and may have killed the tween or its target.
    if (phase_ == Phase::Done || !ObjectsAlive()) {
      phase_ = Phase::Done;
      return;
    }
  }
  double played = elapsed - delay_;
  bool ends = played + kTimeSlack >= duration_;
  Write(ends ? 1.0f : static_cast<float>(played / duration_));
  if (phase_ == Phase::Done) return;
  if (!ObjectsAlive()) {
    phase_ = Phase::Done;
    return;
  }
  if (!ends) return;
  phase_ = Phase::Done;
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
}

void Tween::Kill(bool complete) {
  if (phase_ == Phase::Done) return;
  Phase was = phase_;
  // Done first, so that the callbacks below see an inert tween.
  phase_ = Phase::Done;
  if (!complete || !ObjectsAlive()) return;
  if (was == Phase::Delayed) writer_ = starter_();
  if (!ObjectsAlive()) return;
  Write(1.0f);
  if (!ObjectsAlive()) return;
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
}

}  // namespace engine
