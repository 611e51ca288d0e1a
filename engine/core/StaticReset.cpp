#include "core/StaticReset.h"

#include <vector>

namespace engine::StaticReset {

namespace {
// Made on first use, so registrations from other files' static initialisers find it.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool Add(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void RunAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace engine::StaticReset
