// `vantor sim` killed with SIGKILL at moments spread over a won room and its collect, the part
// of play that writes the save: every `pref` line it traced is in the save afterwards, the
// database checks sound, and the game starts on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "prefs/PrefsStore.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

const std::filesystem::path kRooms =
    std::filesystem::path(VANTOR_SOURCE_DIR) / "tests" / "game" / "scenario" / "rooms";

// PLAY on the home screen, campaign room 1 won by its script, the reward collected.
std::string WinAndCollect() {
  std::ostringstream out;
  out << json{{"t", 0.5}, {"click", "Canvas/HomeScreen/btnPlay"}}.dump() << "\n";
  std::ifstream in(kRooms / "Level1.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    json step = json::parse(line);
    step["t"] = step["t"].get<double>() + 1.0;
    out << step.dump() << "\n";
  }
  out << json{{"t", 9.0}, {"click", "Canvas/ResultScreen/winObj/Card/btnNo"}}.dump() << "\n";
  return out.str();
}

std::vector<std::string> Args(const std::filesystem::path& script,
                              const std::filesystem::path& save,
                              const std::filesystem::path& trace) {
  // The clock is fixed too, so that the keys that store dates repeat from run to run.
  return {
      "--skip-boot",  "--seed",   "1",           "--clock",    "2026-12-24T09:00:00Z", "--seconds",
      "12",           "--script", script,        "--save-dir", save.string(),          "--set-int",
      "TUT_ROOM_1=1", "--trace",  trace.string()};
}

// Runs `vantor sim`, killed after `killAfter` (never, when negative); returns the wall time.
double RunAndKill(const std::vector<std::string>& args, double killAfter) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<std::string> copy = {VANTOR_BINARY, "sim"};
    copy.insert(copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (killAfter >= 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every pref line of a trace file that was written whole, in order.
std::vector<json> PrefLines(const std::filesystem::path& trace) {
  std::vector<json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line, nullptr, false);
    if (!e.is_discarded() && e.value("ev", "") == "pref") out.push_back(e);
  }
  return out;
}

json Stored(engine::PrefsStore& store, const std::string& key) {
  for (const auto& row : store.Snapshot()) {
    if (row.key != key) continue;
    if (row.kind == "string") return row.text;
    if (row.kind == "int") return static_cast<int>(row.number);
    return "float";
  }
  return nullptr;
}

TEST(SaveKill, EveryTracedWriteSurvivesAKillAndTheGameStartsOnTheSave) {
  testsupport::TempDir dir;
  const auto script = dir.Write("play.jsonl", WinAndCollect());

  // A whole run first: its writes, in order, and how long it takes here.
  const double whole =
      RunAndKill(Args(script, dir.path() / "whole", dir.path() / "whole.jsonl"), -1);
  const std::vector<json> all = PrefLines(dir.path() / "whole.jsonl");
  bool paid = false;
  for (const json& e : all) paid = paid || e["key"] == "QB_MONEY";
  ASSERT_TRUE(paid) << "the run must reach the paid win";

  for (double share : {0.2, 0.4, 0.55, 0.7, 0.8, 0.9, 0.95}) {
    SCOPED_TRACE("killed at " + std::to_string(share) + " of the run");
    const auto save = dir.path() / ("save-" + std::to_string(share));
    const auto trace = dir.path() / ("trace-" + std::to_string(share) + ".jsonl");
    RunAndKill(Args(script, save, trace), share * whole);
    const std::vector<json> traced = PrefLines(trace);
    ASSERT_LE(traced.size(), all.size());
    if (!std::filesystem::exists(save / "prefs.db")) {
      EXPECT_TRUE(traced.empty());
      continue;
    }

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((save / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    // The run is the whole run's prefix: a key holds its last traced value, or one the whole
    // run wrote after it (committed, and killed before its line was written).
    {
      auto store = engine::PrefsStore::Open(save / "prefs.db");
      ASSERT_FALSE(store->IsInMemory());
      std::map<std::string, size_t> lastTraced;
      for (size_t i = 0; i < traced.size(); ++i) {
        EXPECT_EQ(traced[i]["key"], all[i]["key"]) << "line " << i;
        lastTraced[traced[i]["key"].get<std::string>()] = i;
      }
      for (const auto& [key, at] : lastTraced) {
        const json value = Stored(*store, key);
        bool allowed = false;
        for (size_t i = at; i < all.size(); ++i)
          allowed = allowed || (all[i]["key"] == key && all[i]["value"] == value);
        EXPECT_TRUE(allowed) << key << " holds " << value.dump() << ", traced "
                             << traced[at]["value"].dump();
      }
    }

    testsupport::SimResult again = testsupport::RunSim(
        {"--skip-boot", "--frames", "60", "--save-dir", save.string(), "--trace", "-"});
    EXPECT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(again.Events("room").size(), 1u) << again.stdoutText;
    for (const json& e : again.Events("log")) EXPECT_NE(e.value("level", ""), "error") << e.dump();
  }
}

}  // namespace
