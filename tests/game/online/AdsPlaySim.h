// Runs the real play scene through `vantor sim` with the ad services up: the home screen's PLAY,
// then the given script steps, on a fresh save whose remote configuration switches ads on.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace adsplay {

using nlohmann::json;

inline const std::filesystem::path kScenario =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario");

// The play button is pressed after the first half second; room scripts start a second later.
constexpr double kPlayAt = 0.5;
constexpr double kRoomScriptShift = 1.0;

// A committed winning script from tests/game/scenario/rooms, shifted to start after PLAY.
inline std::vector<json> RoomScript(const std::string& file) {
  std::vector<json> steps;
  std::ifstream in(kScenario / "rooms" / file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    json step = json::parse(line);
    step["t"] = step["t"].get<double>() + kRoomScriptShift;
    steps.push_back(step);
  }
  return steps;
}

// Starts from the home screen (the ad chain is ready about 1.2 s in, with the default one-second
// load), then plays `steps`; `extra` adds or overrides sim arguments (the last --remote wins).
inline testsupport::SimResult PlayWithAds(const std::vector<json>& steps,
                                          const std::vector<std::string>& extra, double seconds) {
  testsupport::TempDir dir;
  std::ostringstream script;
  script << json{{"t", kPlayAt}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() << "\n";
  for (const json& step : steps) script << step.dump() << "\n";
  std::vector<std::string> args = {"--skip-boot",
                                   "--seed",
                                   "1",
                                   "--remote",
                                   "hien_qc=true",
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--trace",
                                   "-",
                                   "--script",
                                   dir.Write("play.jsonl", script.str()).string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::RunSim(args);
}

// Times of the events of one kind whose field `key` equals `value`.
inline std::vector<double> TimesOf(const testsupport::SimResult& r, const std::string& ev,
                                   const std::string& key, const json& value) {
  std::vector<double> out;
  for (const json& e : r.Events(ev))
    if (e.contains(key) && e[key] == value) out.push_back(e["t"].get<double>());
  return out;
}

}  // namespace adsplay
