/*
 * Starts the simulator as a separate process and judges it from outside, by its exit code, its
 * output, the events in its trace and the files it leaves. Most tests go through a helper that
 * runs it to the end and hands back the captured text and parsed trace. The last one forks by
 * itself because it must send signals to a run in progress. Temporary folders hold scenes, scripts
 * and saves, which keeps the runs apart.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/SimProcess.h"
#include "support/TempDir.h"

using testsupport::RunSim;

namespace {

TEST(SimRun, BootSceneHandsOverToThePlayScene) {
  // A boot scene of its own, so the test does not depend on the game's boot timing.
  testsupport::TempDir dir;
  // The switch at 0.5 s falls inside the 1 s run, so both scenes show up in the trace.
  dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Boot", "components": [
      {"$type": "SceneSwitch", "scene": "GamePlay", "seconds": 0.5}]}]})");
  dir.Write("Scenes/GamePlay.json", R"({"objects": [{"name": "Room"}]})");
  // "-" sends the trace to standard output, where the helper picks up its events.
  auto r = RunSim({"--content", dir.path().string(), "--seconds", "1", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 2u) << r.stdoutText;
  EXPECT_EQ(scenes[0]["name"], "Boot");
  EXPECT_EQ(scenes[1]["name"], "GamePlay");
  EXPECT_GT(scenes[1]["frame"].get<int>(), 0);
  EXPECT_EQ(r.trace.back()["ev"], "end");

  auto skip = RunSim(
      {"--content", dir.path().string(), "--frames", "1", "--skip-boot", "--trace", "-"});
  ASSERT_EQ(skip.exitCode, 0) << skip.stderrText;
  auto s = skip.Events("scene");
  // Skipping the boot still gives two scene events; what changes is that the second comes on frame
  // 0.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1]["name"], "GamePlay");
  EXPECT_EQ(s[1]["frame"], 0) << "skip-boot starts in the play scene at once";
}

TEST(SimRun, SameSeedAndScriptGiveTheSameTrace) {
  testsupport::TempDir dir;
  auto script = dir.Write("s.jsonl",
                          "{\"t\":0.1,\"press\":[270,600]}\n{\"t\":0.2,\"move\":[200,500]}\n"
                          "{\"t\":0.3,\"release\":true}\n");
  // The wall clock is an input like the seed: fixed here, so dates in the trace agree.
  std::vector<std::string> args = {"--seconds", "1", "--seed", "5", "--clock",
                                   "2026-12-24T09:00:00", "--script", script.string(),
                                   "--trace", "-", "--set-int", "QN_LEVEL=3"};
  // Two separate processes with the same arguments. Their whole output is compared as text, so a
  // single differing value in any event fails the test.
  auto a = RunSim(args), b = RunSim(args);
  ASSERT_EQ(a.exitCode, 0) << a.stderrText;
  EXPECT_EQ(a.stdoutText, b.stdoutText);
  // A value given with --set-int shows up as a stored preference, first among those events.
  auto prefs = a.Events("pref");
  ASSERT_FALSE(prefs.empty());
  EXPECT_EQ(prefs[0]["key"], "QN_LEVEL");
  EXPECT_EQ(prefs[0]["value"], 3);
}

TEST(SimRun, BadInputExitsWithOneLineNamingTheFault) {
  testsupport::TempDir dir;
  auto badScript = dir.Write("bad.jsonl", "{\"t\":0.1,\"press\":[1,2]}\n{\"t\":0.2,\"tap\":1}\n");
  // This script parses; it fails when the click is played and finds no object, hence exit code 5
  // instead of 3.
  auto badClick = dir.Write("click.jsonl", "{\"t\":0.1,\"click\":\"Canvas/Nowhere\"}\n");
  // The unknown key is reported by its path in the JSON: /objects/0/colour is that key in the
  // first object.
  dir.Write("content/Scenes/Boot.json", "{\"objects\": [{\"name\": \"x\", \"colour\": 1}]}");
  // The code tells the kind of fault: 2 for options, 3 for a script that cannot be read, 4 for
  // content, 5 for an action that fails during the run.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string expect;
  } cases[] = {
      {{"--fps", "nope"}, 2, "--fps wants"},
      {{"--script", badScript.string()}, 3, "bad.jsonl:2: unknown action 'tap'"},
      {{"--script", (dir.path() / "missing.jsonl").string()}, 3, "cannot be opened"},
      {{"--content", (dir.path() / "content").string()}, 4, "Boot.json: /objects/0/colour"},
      {{"--script", badClick.string()}, 5, "click.jsonl:1: click 'Canvas/Nowhere': no such object"},
  };
  for (auto& c : cases) {
    auto r = RunSim(c.args);
    EXPECT_EQ(r.exitCode, c.code) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.expect), std::string::npos) << r.stderrText;
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    // The first and the last match being the same place means the text appears once at most. Rows
    // without a click find nothing both times, which also compares equal.
    EXPECT_EQ(r.stderrText.find("click '"), r.stderrText.rfind("click '")) << "said once";
  }
}

TEST(SimRun, HelpDescribesTheOptions) {
  auto r = RunSim({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* opt : {"--save-dir", "--script", "--trace", "--shot", "--skip-boot", "--clock"})
    EXPECT_NE(r.stdoutText.find(opt), std::string::npos) << opt;
}

}  // namespace

namespace {

TEST(SimRun, ShotWritesTheFrameAsAPicture) {
  testsupport::TempDir dir;
  auto png = dir.path() / "frame.png";
  // The shot at 0.25 s lies within the 0.5 s run, and the small screen gives width and height that
  // differ, so swapped sides would show.
  auto r = RunSim({"--content", std::string(VANTOR_SOURCE_DIR) + "/content/Test/Showcase",
                   "--skip-boot", "--seconds", "0.5", "--screen", "270x480", "--shot",
                   "0.25:" + png.string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(std::filesystem::exists(png));
  std::ifstream in(png, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type.
  // Width is therefore at byte 16 and height at byte 20, and 24 bytes are enough.
  char header[24] = {};
  in.read(header, sizeof header);
  // The signature's first byte is not a letter; the name follows it.
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  auto be32 = [&](int at) {
    // The step through unsigned char matters where char is signed: 480 is stored as 00 00 01 E0,
    // and E0 would otherwise widen to FFFFFFE0 and spoil the sum.
    auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(header[i])); };
    return b(at) << 24 | b(at + 1) << 16 | b(at + 2) << 8 | b(at + 3);
  };
  EXPECT_EQ(be32(16), 270u);
  EXPECT_EQ(be32(20), 480u);
  EXPECT_GT(std::filesystem::file_size(png), 5000u) << "a drawn scene, not a blank frame";
}

}  // namespace

namespace {

TEST(SimRun, ACorruptSaveIsSetAsideAndTheGameStarts) {
  testsupport::TempDir save;
  // Plain text where the store expects a database, so opening it has to fail.
  save.Write("prefs.db", "not a database at all, just some bytes");
  auto r = RunSim({"--save-dir", save.path().string(), "--skip-boot", "--frames", "3"});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find(save.path().string() + "/prefs.db"), std::string::npos)
      << "the message names the file: " << r.stderrText;
  // Counts files whose name starts with the prefix. Exactly one is expected, with the old bytes
  // unchanged, so the player's data is moved and not wiped.
  int setAside = 0;
  for (auto& e : std::filesystem::directory_iterator(save.path()))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
      ++setAside;
      std::ifstream in(e.path());
      std::string kept((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(kept, "not a database at all, just some bytes") << "kept as it was";
    }
  EXPECT_EQ(setAside, 1);
}

// A run without --save-dir works in a fresh folder under TMPDIR; however it ends — done, or
// stopped by a signal as a crash or a kill would stop it — the folder goes with it.
TEST(SimRun, TheScratchSaveFolderGoesOnEveryWayOut) {
  // No signal has the number 0, so it can stand for a run that ends by itself.
  const int kDone = 0;
  for (int sig : {kDone, SIGTERM, SIGINT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(sig);
    testsupport::TempDir tmp;
    pid_t pid = fork();
    if (pid == 0) {
      // Set in the child alone, so the test process keeps its own TMPDIR and the scratch folder
      // lands in `tmp`.
      setenv("TMPDIR", tmp.path().c_str(), 1);
      // _exit ends the child without running exit handlers or flushing stdio buffers copied from
      // the test process.
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      std::string bin = VANTOR_BINARY;
      // The runs to be stopped get 600 s, so they cannot finish by themselves before the signal
      // arrives.
      const char* seconds = sig == kDone ? "1" : "600";
      execl(bin.c_str(), bin.c_str(), "sim", "--skip-boot", "--seconds", seconds,
            static_cast<char*>(nullptr));
      // Reached just when execl fails, since on success it does not return.
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    auto scratch = [&] {
      for (auto& e : std::filesystem::directory_iterator(tmp.path()))
        if (e.path().filename().string().rfind("vantor-sim-", 0) == 0) return true;
      return false;
    };
    if (sig != kDone) {
      // Wait for the run to be playing (its store is open) before stopping it.
      bool playing = false;
      // Polls up to 400 times with 25 ms between, about 10 s in all. A signal sent before the
      // folder exists would prove nothing about its removal.
      for (int i = 0; i < 400 && !playing; ++i) {
        for (auto& e : std::filesystem::directory_iterator(tmp.path()))
          playing = playing || std::filesystem::exists(e.path() / "prefs.db");
        if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      ASSERT_TRUE(playing);
      kill(pid, sig);
    }
    int status = 0;
    // Waiting for the child comes before the folder check, because the folder is removed on the
    // way out.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Success means a normal exit with code 0. A stopped run may die by the signal or exit with
    // another code; either is accepted.
    if (sig == kDone)
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    else
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stopped run is no success";
    EXPECT_FALSE(scratch()) << "the scratch save folder was left behind";
  }
}

}  // namespace
