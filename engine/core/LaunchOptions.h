// What the command line asked for, for the parts of the game that must know (the game mode
// to start in, the remote values the configuration stand-in reports, skipping the boot bar).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  bool skipBoot = false;
  std::string mode;                               // "", "normal", "pvp", "special", "stealth"
  std::map<std::string, std::string> remote;      // --remote NAME=VALUE
  std::map<std::string, std::string> services;    // --service NAME=VALUE: stand-in behaviour
  std::filesystem::path saveDir;                  // where saves and service files live

  static LaunchOptions& Get();
};

}  // namespace engine
