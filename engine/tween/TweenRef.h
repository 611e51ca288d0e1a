// The caller's handle on a tween, with chainable setters. A handle to a finished, killed or
// orphaned tween (its target destroyed) is inert: setters do nothing, IsActive is false.
#pragma once

#include <functional>
#include <memory>

#include "core/Ease.h"
#include "tween/TweenTarget.h"

namespace engine {

class Tween;

class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Seconds to wait, counted from creation, before the start value is read and play begins.
  TweenRef& SetDelay(float seconds);
  TweenRef& SetEase(Ease ease);
  // True: real time, which ignores the time scale (also 0). False (default): scaled time.
  TweenRef& SetUpdate(bool realTime);
  // After every write of the value, from the pass the delay ends through the last one.
  TweenRef& OnUpdate(std::function<void()> f);
  // Once, when the tween reaches its end (or is killed with complete = true).
  TweenRef& OnComplete(std::function<void()> f);
  // The key Kill(target) finds it by; a destroyed scene object as target stops it silently.
  TweenRef& SetTarget(TweenTarget target);
  // Stops the tween; with `complete` it jumps to the end value and calls OnComplete first.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  std::shared_ptr<Tween> Live() const;
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
