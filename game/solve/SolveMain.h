// `vantor solve`: finds a winning script for a room with the room solver, or for every
// campaign room at once with the difficulty table.
#pragma once

#include <string>
#include <vector>

namespace Vantor::Solve {

// Arguments after "solve"; returns the exit code (0 won, 1 no win found, 2 bad arguments,
// 4 content that fails to load).
int SolveMain(const std::vector<std::string>& args);

}  // namespace Vantor::Solve
