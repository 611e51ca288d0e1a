// The input script of a sim run: JSON lines, each with a time and one action.
#pragma once

#include <string>
#include <vector>

#include "math/Vec.h"

namespace engine {

struct SimAction {
  enum class Kind { Press, Move, Release, Click, Online } kind = Kind::Move;
  double t = 0;
  int line = 0;
  Vec2 position;
  bool hasPosition = false;
  std::string path;    // Click
  bool online = true;  // Online
};

class SimScript {
 public:
  // Reads a script file; on failure `error` names the file, the line and the fault.
  static bool Load(const std::string& file, SimScript& out, std::string& error);
  static bool Parse(const std::string& text, const std::string& name, SimScript& out,
                    std::string& error);
  const std::vector<SimAction>& actions() const { return actions_; }
  // Adds `more`'s actions after this script's, `shift` seconds later than they are written;
  // false (nothing added) when they would start before this script's last action.
  bool Append(const SimScript& more, double shift);
  // Drops every action from `index` on (those a run has not played yet).
  void Truncate(size_t index) {
    if (index < actions_.size()) actions_.resize(index);
  }

 private:
  std::vector<SimAction> actions_;
};

}  // namespace engine
