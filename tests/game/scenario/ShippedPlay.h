// The shipped play scene through `vantor sim`, as a player meets it: PLAY on the home screen,
// a committed winning room script after it, then the taps a test names.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"
#include "support/TempDir.h"

namespace shippedplay {

using nlohmann::json;

inline const std::filesystem::path kRooms =
    std::filesystem::path(VANTOR_SOURCE_DIR "/tests/game/scenario/rooms");

// Room scripts are written for play starting half a second before their first step.
constexpr double kRoomLead = 0.5;

inline json Click(double t, const std::string& path) { return {{"t", t}, {"click", path}}; }

// A click on PLAY at `playAt`, then the room's committed script in step with it.
inline std::vector<json> PlayRoom(const std::string& file, double playAt) {
  std::vector<json> steps = {Click(playAt, "Canvas/HomeScreen/btnPlay")};
  std::ifstream in(kRooms / file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    json step = json::parse(line);
    step["t"] = step["t"].get<double>() + playAt + kRoomLead;
    steps.push_back(step);
  }
  return steps;
}

// Runs the sim on the shipped content with the steps in order; `save` holds the preferences
// across runs, `extra` adds arguments (seeded keys, services, …).
inline testsupport::SimResult Play(const testsupport::TempDir& save,
                                   const std::vector<std::vector<json>>& parts,
                                   const std::vector<std::string>& extra, double seconds) {
  std::string script;
  for (const auto& part : parts)
    for (const json& step : part) script += step.dump() + "\n";
  static int runs = 0;
  const std::string file = "script" + std::to_string(++runs) + ".jsonl";
  std::vector<std::string> args = {"--skip-boot",
                                   "--seed",
                                   "1",
                                   "--save-dir",
                                   (save.path() / "save").string(),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--script",
                                   save.Write(file, script).string(),
                                   "--trace",
                                   "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::RunSim(args);
}

// The values one field takes over the events of a kind, in order.
inline std::vector<std::string> Field(const testsupport::SimResult& r, const std::string& ev,
                                      const std::string& key) {
  std::vector<std::string> out;
  for (const json& e : r.Events(ev))
    if (e.contains(key)) out.push_back(e[key].get<std::string>());
  return out;
}

// The last value stored under `key`, or null when the run stored none.
inline json LastPref(const testsupport::SimResult& r, const std::string& key) {
  json value;
  for (const json& e : r.Events("pref"))
    if (e["key"] == key) value = e["value"];
  return value;
}

// Whether the game itself stored `key` during the run (the seeded keys are written at 0).
inline bool StoredDuringPlay(const testsupport::SimResult& r, const std::string& key) {
  for (const json& e : r.Events("pref"))
    if (e["key"] == key && e["t"].get<double>() > 0) return true;
  return false;
}

// The first event of a kind whose fields include all of `fields`, or null.
inline json First(const testsupport::SimResult& r, const std::string& ev, const json& fields) {
  for (const json& e : r.Events(ev)) {
    bool match = true;
    for (auto& [k, v] : fields.items()) match = match && e.contains(k) && e[k] == v;
    if (match) return e;
  }
  return nullptr;
}

}  // namespace shippedplay
