// The game's entry point: `vantor` plays in a window, `vantor sim` runs headless.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "sim/SimRunner.h"
#include "sim/WindowRunner.h"
#include "solve/SolveMain.h"

namespace {

#ifndef VANTOR_VERSION
// Must be a string literal, since `--version` joins it to "vantor " at compile time; a build that
// defines it as a bare number would not compile there.
#define VANTOR_VERSION "unknown"
#endif

const char* kUsage = R"(usage: vantor [--windowed WxH] [--content DIR]... [--debug-draw] [--verbose]
       vantor sim [options]     (see vantor sim --help)
       vantor check-content     (see vantor check-content --help)
       vantor solve ROOM        (see vantor solve --help)
       vantor --version

Vantor: a one-finger side-view action game. Press and hold to aim, release to shoot the web
rope; the mouse is the finger. Escape or closing the window quits.

  --windowed WxH   window size in pixels (default 540x960, portrait)
  --content DIR    extra content folder searched before the game's own (repeatable)
  --debug-draw     draw the physics colliders, contacts and rays
  --verbose        print the log's info lines too (warnings and errors always show)
  --version        the game's version
  --help           this text

It needs a display; without one it says so and stops: `vantor sim` is the headless game.
)";

}  // namespace

// Only the first argument can pick a subcommand, so `vantor --verbose sim` goes on to the window
// runner with both words.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "check-content")
    return Vantor::Check::ContentCheckMain({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "solve")
    return Vantor::Solve::SolveMain({args.begin() + 1, args.end()});
  // Subcommands are matched before the help scan below, so `vantor sim --help` hands `--help` to
  // the runner instead of printing this usage.
  if (!args.empty() && args[0] == "sim") {
    args.erase(args.begin());
    return engine::SimRunner::Main(args);
  }
  // Scans every argument before the window runner starts; the first match wins, so `--version
  // --help` prints just the version, and `--content --help` prints the usage.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::puts("vantor " VANTOR_VERSION);
      return 0;
    }
  // Other arguments arrive here unchecked and in their order.
  return engine::WindowRunner::Main(args);
}
