// Finds a winning input script for one room by beam search over the player's gestures: each
// partial play is replayed from the room's start in one in-process sim session, the best few
// are kept and extended a move at a time until one wins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec.h"
#include "sim/SimOptions.h"

namespace Vantor::Solve {

// One press-drag-release of the finger, in the sim's screen space and real seconds.
struct Gesture {
  double pressAt = 0;
  engine::Vec2 press;
  engine::Vec2 to;  // where the drag ends; the release happens there
  double hold = 0;  // press to release
};

struct SolveSettings {
  // Content folders, seed, save keys and remote values: what `vantor sim` would get. The
  // script, trace and save folder are the solver's own.
  engine::SimOptions sim;
  // The room the keys must load (the `room` event), e.g. "Levels/Level 21".
  std::string room;
  int beam = 6;
  int maxMoves = 12;
  // Other random states each kept partial play and the win must also hold in: the random
  // poses and idles differ between a fresh start and a room met after others.
  int checks = 3;
};

struct SolveResult {
  bool won = false;
  std::vector<Gesture> script;
  int foes = 0;
  int64_t plays = 0;       // partial plays replayed
  double seconds = 0;      // wall-clock time of the search
  double winAt = 0;        // the hero's win, in script time
  int firstMoves = 0;      // single first moves tried
  int deadlyFirstMoves = 0;  // of those, the ones the hero does not survive
  std::string error;       // set when the room cannot be played at all

  double DeadlyShare() const {
    return firstMoves ? static_cast<double>(deadlyFirstMoves) / firstMoves : 0;
  }
};

class RoomSolver {
 public:
  // Searches; deterministic for the same settings and content.
  static SolveResult Solve(const SolveSettings& settings);
  // The gestures as the JSON lines `vantor sim --script` plays.
  static std::string ScriptText(const std::vector<Gesture>& gestures);
};

}  // namespace Vantor::Solve
