#include "services/ServiceDispatcher.h"

#include <memory>
#include <utility>

namespace engine {

ServiceDispatcher& ServiceDispatcher::Of(World& world) {
  if (auto* s = world.GetSystem<ServiceDispatcher>()) return *s;
  return world.AddSystem(std::make_unique<ServiceDispatcher>(world));
}

void ServiceDispatcher::Post(std::function<void()> answer, double realDelay) {
  pending_.push_back(
      {world_.frameCount(), world_.unscaledTimeAsDouble() + realDelay, std::move(answer)});
}

void ServiceDispatcher::OnInput() {
  // Answers may post new ones; those wait for a later frame, so take the due ones out first.
  std::vector<std::function<void()>> due;
  const uint64_t frame = world_.frameCount();
  const double now = world_.unscaledTimeAsDouble() + 1e-9;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].frame < frame && pending_[i].due <= now) {
      due.push_back(std::move(pending_[i].answer));
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (auto& answer : due) answer();
}

}  // namespace engine
