// Delivers the stand-in services' answers on the main thread, never in the frame that asked, so
// callers see the same asynchrony as with a real outside service.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/World.h"

namespace engine {

class ServiceDispatcher : public WorldSystem {
 public:
  explicit ServiceDispatcher(World& world) : world_(world) {}
  static ServiceDispatcher& Of(World& world);  // installs on first use

  // Runs `answer` at the start of a later frame, once `realDelay` real seconds have passed.
  // Answers due in the same frame run in the order they were posted.
  void Post(std::function<void()> answer, double realDelay = 0);
  size_t PendingCount() const { return pending_.size(); }

  void OnInput() override;

 private:
  struct Pending {
    uint64_t frame;
    double due;
    std::function<void()> answer;
  };
  World& world_;
  std::vector<Pending> pending_;
};

}  // namespace engine
