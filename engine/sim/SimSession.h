// One `vantor sim` run held in process: set up from the options, played frame by frame, and
// put back to its start by Reset without restarting the process, for tools that replay a room
// thousands of times. A reset run gives the same trace as a fresh process with the same
// options, frame for frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LaunchOptions.h"
#include "prefs/PrefsStore.h"
#include "scene/FrameProfile.h"
#include "sim/SimOptions.h"
#include "sim/SimScript.h"

namespace engine {

class World;
class TraceWriter;

class SimSession {
 public:
  // With `options.saveDir` empty the save lives in memory: nothing is written to disk or synced,
  // which is what replays want. One session at a time: it owns the process-wide state.
  explicit SimSession(SimOptions options);
  // Puts back the process-wide state the session changed (save, clock, launch options,
  // reachability, input).
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Loads the script, sets the run up as a fresh process has it and builds the first scenes.
  // Returns a SimExit code; on failure error() is the one-line reason.
  int Start();
  // Plays one frame with the script's due actions; false once the run has ended or failed.
  bool Step();
  // Plays the remaining frames, then traces `end`; returns the run's exit code.
  int RunToEnd();
  // Back to the run's start: the world torn down, every registered static, the random source,
  // the clock, input, reachability and the save as Start found them, and the scenes built
  // again (resources stay cached). Returns a SimExit code, like Start.
  int Reset();
  // The script the next Start or Reset plays in place of the options' file: a tool that tries
  // many plays of one room swaps it between resets.
  void SetScript(SimScript script) { script_ = std::move(script); }
  // Adds to the running script, `shift` seconds later than `more` is written, for a driver
  // that answers what the run shows; the running script's actions not played yet are
  // dropped first. False with error() set when the actions would fall before the frame
  // about to be played.
  bool AddToScript(const SimScript& more, double shift);

  World& world() { return *world_; }
  int64_t frame() const { return frame_; }
  int64_t frames() const { return frames_; }
  int code() const { return code_; }
  const std::string& error() const { return error_; }

 private:
  class Finger;

  int Fail(int code, std::string reason);
  // `first`: the save is opened; later, put back to what it held then.
  int SetUp(bool first);
  void KeepSaveFolder();
  void PutSaveFolderBack();
  void TearDown();

  SimOptions o_;
  SimScript script_;
  // What the process had before Start, put back when the session ends.
  LaunchOptions launchBefore_;
  bool reachableBefore_ = true;
  // The save as Start found it, before the --set-* values (only with a save folder): the
  // preferences, and the folder's other files (the services keep theirs there).
  std::vector<PrefsStore::Row> startSave_;
  std::vector<std::pair<std::string, std::string>> startFiles_;  // relative path, bytes
  std::unique_ptr<FrameProfile> profile_;  // before the world, which points at it
  std::unique_ptr<World> world_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<Finger> finger_;
  std::vector<bool> shotDone_;
  int64_t frame_ = 0;
  int64_t frames_ = 0;
  bool started_ = false;
  int code_ = 0;
  std::string error_;
};

}  // namespace engine
