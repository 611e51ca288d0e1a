// `vantor`: the game in a desktop window, the mouse (or a touch) as the finger.
#pragma once

#include <string>
#include <vector>

namespace engine {

class WindowRunner {
 public:
  // Parses the window options, plays until the window closes; returns the exit code.
  static int Main(const std::vector<std::string>& args);
};

}  // namespace engine
