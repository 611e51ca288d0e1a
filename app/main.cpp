// The game's entry point: `vantor` plays in a window, `vantor sim` runs headless.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "sim/SimRunner.h"
#include "sim/WindowRunner.h"

namespace {

const char* kUsage = R"(usage: vantor [--windowed WxH] [--content DIR]... [--debug-draw]
       vantor sim [options]     (see vantor sim --help)
       vantor check-content     (see vantor check-content --help)

Vantor: a one-finger side-view action game. Press and hold to aim, release to shoot the web
rope; the mouse is the finger. Escape or closing the window quits.

  --windowed WxH   window size in pixels (default 540x960, portrait)
  --content DIR    extra content folder searched before the game's own (repeatable)
  --debug-draw     draw the physics colliders, contacts and rays
  --help           this text
)";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "check-content")
    return Vantor::Check::ContentCheckMain({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "sim") {
    args.erase(args.begin());
    return engine::SimRunner::Main(args);
  }
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  return engine::WindowRunner::Main(args);
}
