// Every clip the game plays, by sound name, and how each one is synthesised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct ClipRecipe {
  const char* name;
  std::vector<int16_t> (*make)();
};

// In the order of the game's table of sound names, then the music (a name may hold a folder).
const std::vector<ClipRecipe>& Clips();

}  // namespace soundgen
