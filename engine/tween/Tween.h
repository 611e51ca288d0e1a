// One interpolation run by the TweenService: its timing, ease, callbacks and the value it
// writes. Callers reach it through a TweenRef.
#pragma once

#include <functional>
#include <memory>

#include "core/Ease.h"
#include "scene/Object.h"
#include "tween/TweenTarget.h"

namespace engine {

class Tween {
 public:
  // Writes the value for an eased fraction: 0 is the start, 1 the end; overshooting eases
  // go beyond both.
  using Writer = std::function<void(float eased)>;
  // Called once, when the tween starts to play: reads the start value, returns the writer.
  using Starter = std::function<Writer()>;

  Tween(Starter starter, float duration);

  // Changing the delay or the clock only has a meaning before the tween starts to play.
  void SetDelay(float seconds);
  void SetEase(Ease ease) { ease_ = ease; }
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  void SetOnUpdate(std::function<void()> f);
  void SetOnComplete(std::function<void()> f) { onComplete_ = std::move(f); }
  void SetTarget(TweenTarget target) { target_ = target; }
  // An object the writer reaches into: once it is destroyed the tween stops silently.
  void Bind(ObjectId object) { bound_ = object; }

  const TweenTarget& target() const { return target_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Waiting out its delay or playing, with its target and bound object alive.
  bool IsActive() const;

  // The service's side: the moment the tween was made, on both clocks.
  void MarkCreated(double scaledNow, double realNow);
  // One pass at the given clock readings: starts, writes, calls back, completes.
  void Advance(double scaledNow, double realNow);
  // Ends the tween; with `complete` (and its objects alive) it first writes the end value
  // and runs OnUpdate and OnComplete.
  void Kill(bool complete);

 private:
  enum class Phase { Delayed, Playing, Done };
  bool ObjectsAlive() const;
  void Write(float fraction);

  Starter starter_;
  Writer writer_;
  std::shared_ptr<std::function<void()>> onUpdate_;
  std::function<void()> onComplete_;
  TweenTarget target_;
  ObjectId bound_;
  float duration_;
  float delay_ = 0;
  Ease ease_ = kDefaultEase;
  bool realTime_ = false;
  Phase phase_ = Phase::Delayed;
  double scaledCreated_ = 0, realCreated_ = 0;
};

}  // namespace engine
