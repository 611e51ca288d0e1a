// The `vantor sim` command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SimShot {
  double seconds = 0;
  std::string file;
};

struct SimOptions {
  std::string saveDir;                 // empty: a fresh temporary folder
  std::vector<std::string> contentDirs;  // searched before the game's own content
  std::string mode;
  std::vector<std::pair<std::string, int>> setInts;
  std::vector<std::pair<std::string, std::string>> setStrings;
  std::vector<std::pair<std::string, std::string>> remotes;
  std::vector<std::pair<std::string, std::string>> services;  // --service NAME=VALUE
  bool offline = false;
  unsigned long long seed = 1;
  int fps = 60;
  int screenWidth = 540, screenHeight = 960;
  std::string clock;                   // ISO-8601 start moment; empty: the real clock
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  bool skipBoot = false;
  bool debugDraw = false;              // physics colliders, contacts and rays on top
  bool profile = false;                // a table of time per component type and system
  std::string script;
  std::string trace;                   // file, "-" for stdout, empty for none
  std::vector<SimShot> shots;
  bool help = false;

  // Parses the arguments after "sim"; on failure `error` is a one-line reason.
  static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
  static const char* Usage();
};

}  // namespace engine
