// A sim run put back to its start in process (SimSession::Reset) gives the trace that a fresh
// `vantor sim` process gives with the same options, frame for frame: rooms played to their win
// with their committed scripts, reset, and played again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scene/Object.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"
#include "sim/SimSession.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

const std::filesystem::path kSource =
    std::filesystem::path(VANTOR_SOURCE_DIR) / "tests" / "game" / "scenario";
const std::string kCampaignContent = (kSource.parent_path() / "content-campaign").string();
const std::filesystem::path kScripts = kSource / "rooms";
constexpr const char* kClock = "2026-12-24T09:00:00Z";

struct Room {
  const char* script;
  std::pair<std::string, int> key;  // picks the room on a fresh save
  double seconds;
  bool saveFolder;  // a save on disk (restored on reset) rather than one in memory
};

std::vector<json> ReadTrace(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// The first line where `actual` departs from `expected`, for a readable failure.
std::string FirstDifference(const std::vector<json>& actual, const std::vector<json>& expected) {
  for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i].dump() : "(none)";
    const std::string e = i < expected.size() ? expected[i].dump() : "(none)";
    if (a != e) return "line " + std::to_string(i + 1) + ":\n  got  " + a + "\n  want " + e;
  }
  return "";
}

int Count(const std::vector<json>& trace, const char* ev, const char* what) {
  int n = 0;
  for (const json& e : trace) n += e["ev"] == ev && e.value("what", "") == what ? 1 : 0;
  return n;
}

testsupport::SimResult FreshProcess(const std::string& script, const std::string& setInt,
                                    double seconds) {
  return testsupport::RunSim({"--skip-boot", "--content", kCampaignContent, "--seconds",
                              std::to_string(seconds), "--script", script, "--seed", "1", "--clock",
                              kClock, "--set-int", setInt, "--trace", "-"});
}

TEST(SimSession, AResetRunGivesTheTraceOfAFreshProcess) {
  const Room rooms[] = {
      {"Level1.jsonl", {"TUT_ROOM_1", 1}, 6, false},
      {"Level8.jsonl", {"QN_PLAY_LEVEL", 8}, 11, true},
  };
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.script);
    const std::string script = (kScripts / room.script).string();
    const std::string setInt = room.key.first + "=" + std::to_string(room.key.second);
    const testsupport::SimResult fresh = FreshProcess(script, setInt, room.seconds);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.stderrText;
    ASSERT_EQ(Count(fresh.trace, "hero", "win"), 1) << fresh.stdoutText;

    testsupport::TempDir dir;
    engine::SimOptions o;
    o.skipBoot = true;
    o.contentDirs = {kCampaignContent};
    o.seconds = room.seconds;
    o.script = script;
    o.seed = 1;
    o.clock = kClock;
    o.setInts = {room.key};
    o.trace = (dir.path() / "trace.jsonl").string();
    if (room.saveFolder) o.saveDir = (dir.path() / "save").string();
    engine::SimSession session(o);
    ASSERT_EQ(session.Start(), engine::SimExit::kOk) << session.error();
    ASSERT_EQ(session.RunToEnd(), engine::SimExit::kOk) << session.error();
    const std::vector<json> first = ReadTrace(o.trace);
    for (int replay = 1; replay <= 2; ++replay) {
      SCOPED_TRACE("replay " + std::to_string(replay));
      ASSERT_EQ(session.Reset(), engine::SimExit::kOk) << session.error();
      ASSERT_EQ(session.RunToEnd(), engine::SimExit::kOk) << session.error();
      EXPECT_EQ(FirstDifference(ReadTrace(o.trace), fresh.trace), "");
    }
    EXPECT_EQ(FirstDifference(first, fresh.trace), "");
  }
}

// Reset mid-run, in the slow motion of an aim, with the hero in the air: the next run still
// starts as a fresh one.
TEST(SimSession, AResetInTheMiddleOfPlayStartsTheRoomAfresh) {
  testsupport::TempDir dir;
  engine::SimOptions o;
  o.skipBoot = true;
  o.contentDirs = {kCampaignContent};
  o.seconds = 11;
  o.script = (kScripts / "Level8.jsonl").string();
  o.clock = kClock;
  o.setInts = {{"QN_PLAY_LEVEL", 8}};
  o.trace = (dir.path() / "trace.jsonl").string();
  engine::SimSession session(o);
  ASSERT_EQ(session.Start(), engine::SimExit::kOk) << session.error();
  ASSERT_EQ(session.RunToEnd(), engine::SimExit::kOk) << session.error();
  const std::vector<json> whole = ReadTrace(o.trace);
  ASSERT_EQ(Count(whole, "hero", "win"), 1);
  EXPECT_EQ(FirstDifference(whole, FreshProcess(o.script, "QN_PLAY_LEVEL=8", 11).trace), "");

  // Replays must not grow: what a reset leaves is the same every time.
  ASSERT_EQ(session.Reset(), engine::SimExit::kOk) << session.error();
  const size_t live = engine::Object::LiveCount();
  for (int64_t stop : {1, 40, 200, 333}) {
    SCOPED_TRACE("reset at frame " + std::to_string(stop));
    ASSERT_EQ(session.Reset(), engine::SimExit::kOk) << session.error();
    EXPECT_EQ(engine::Object::LiveCount(), live);
    while (session.frame() < stop) ASSERT_TRUE(session.Step());
    ASSERT_EQ(session.Reset(), engine::SimExit::kOk) << session.error();
    ASSERT_EQ(session.RunToEnd(), engine::SimExit::kOk) << session.error();
    EXPECT_EQ(FirstDifference(ReadTrace(o.trace), whole), "");
  }
}

}  // namespace
