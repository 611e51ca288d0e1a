#include "tween/TweenService.h"

#include <algorithm>

namespace engine {

TweenService& TweenService::Of(World& world) {
  if (auto* s = world.GetSystem<TweenService>()) return *s;
  return world.AddSystem(std::make_unique<TweenService>(world));
}

TweenRef TweenService::Add(std::shared_ptr<Tween> tween) {
  tween->MarkCreated(world_.timeAsDouble(), world_.unscaledTimeAsDouble());
  tweens_.push_back(tween);
  return TweenRef(tween);
}

template <class Pick>
int TweenService::KillWhere(bool complete, Pick pick) {
  int killed = 0;
  // Indexes, not iterators: completion callbacks may add tweens, and those are not ours to
  // kill. The local copy keeps a tween alive while its callbacks run.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    if (!t->IsActive() || !pick(*t)) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenService::Kill(const TweenTarget& target, bool complete) {
  if (target.IsNone()) return 0;
  return KillWhere(complete, [&](const Tween& t) { return t.target() == target; });
}

int TweenService::KillAll(bool complete) {
  return KillWhere(complete, [](const Tween&) { return true; });
}

int TweenService::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->IsActive(); }));
}

void TweenService::OnTweens() {
  const double scaled = world_.timeAsDouble();
  const double real = world_.unscaledTimeAsDouble();
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    t->Advance(scaled, real);
  }
  // Dropped only here, outside every callback, so no tween goes while its code runs.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

}  // namespace engine
