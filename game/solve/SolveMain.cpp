/*
 * Turns the command line into room searches and their results into files and exit codes. SolveMain
 * sorts the arguments into its own options and those left to SimOptions::Parse, then takes one of
 * two paths. For a single room, the name is turned into save keys, RoomSolver::Solve searches
 * under them, and the same settings then feed the report and the traced replay. With --table,
 * Table runs that search for each campaign room found in the content and gathers the rows.
 * Progress and errors go to stderr here, leaving stdout free for the script.
 */
#include "solve/SolveMain.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "core/Log.h"
#include "sim/GameSetup.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "sim/SimSession.h"
#include "solve/RoomSolver.h"

namespace Vantor::Solve {

namespace fs = std::filesystem;

namespace {

const char* kUsage = R"(usage: vantor solve ROOM [options]
       vantor solve --table FILE.md [--scripts DIR] [options]

Searches the player's gestures, move by move, for a play that wins ROOM ("Levels/Level 21",
"Levels/TutorialRoom2") and writes it as the JSON lines `vantor sim --script` plays. Each
partial play is replayed from the room's start; the best few are kept after every move
(beam search). Reports the moves to win, the plays tried, the seconds spent and the share
of single first moves that kill the hero. The same seed and content give the same script.

The save keys that select ROOM come from its name (a campaign room N: "QN_PLAY_LEVEL" and
"QN_LEVEL" N with the tutorials done; a tutorial room: the play level that shows it); any
--set-int given is applied after them.

  --out FILE.jsonl     write the winning script there (default: stdout)
  --report FILE.json   write the figures as one JSON object, with the save keys and the
                       seconds to give `vantor sim` for the replay
  --trace FILE         play the winning script once more and write its trace there, as
                       `vantor sim --trace` does
  --beam N             partial plays kept after each move (default 6)
  --max-moves N        give up after this many moves (default 12)
  --checks N           other random states (poses, idles) every kept partial play and the
                       win must also hold in (default 3; 0 trusts the seed alone)
  --table FILE.md      solve every campaign room the content holds and write the difficulty
                       table (foes and their kinds, moves to win, deadly first moves)
  --scripts DIR        with --table: also write each room's script as DIR/LevelN.jsonl
  --content DIR, --set-int KEY=N, --set-string KEY=TEXT, --remote NAME=VALUE,
  --service NAME=VALUE, --seed N, --fps N, --mode MODE, --clock ISO-8601
                       as for `vantor sim`
  --help               this text

Exit code 0 when every room asked for was won, 1 when a room could not be won within the
moves allowed, 2 for bad arguments, 4 for a room that cannot be played.
)";

// Upper bound for both KeysFor and the loop in Table. The error text in SolveMain spells the 70
// out by itself, so change both together.
constexpr int kCampaignRooms = 70;

// Hands the code back so that a caller can report and leave in one statement.
int Fail(int code, const std::string& reason) {
  std::fprintf(stderr, "vantor solve: %s\n", reason.c_str());
  return code;
}

// Takes a value only if the whole text is a number within low to high, both included. On failure
// `out` keeps its earlier value and `error` names the option.
bool ReadCount(const std::string& option, const std::string& text, int low, int high, int& out,
               std::string& error) {
  try {
    size_t used = 0;
    const int n = std::stoi(text, &used);
    // stoi stops at the first character that is not a digit, so "6x" gives 6 with one character
    // used out of two and is refused. Text with no number, or one too big for int, throws and ends
    // at the same error message.
    if (used == text.size() && n >= low && n <= high) {
      out = n;
      return true;
    }
  } catch (const std::exception&) {
  }
  error = option + " wants an integer from " + std::to_string(low) + " to " +
          std::to_string(high) + ", not '" + text + "'";
  return false;
}

// The save keys under which the loader picks `room`, or false when the name is not a room the
// campaign or the tutorial can produce.
bool KeysFor(const std::string& room, std::vector<std::pair<std::string, int>>& keys) {
  // regex_match needs the whole name to fit, and the first digit cannot be 0, so "Levels/Level 0"
  // and "Levels/Level 07" are refused.
  static const std::regex campaign(R"(Levels/Level ([1-9][0-9]*))");
  static const std::regex tutorial(R"(Levels/TutorialRoom([1-3]))");
  std::smatch m;
  if (std::regex_match(room, m, campaign)) {
    const int n = std::stoi(m[1]);
    if (n > kCampaignRooms) return false;
    // The three tutorial flags are set as well, so that a tutorial room is not picked ahead of the
    // campaign one.
    keys = {{"TUT_ROOM_1", 1}, {"TUT_ROOM_2", 1}, {"TUT_ROOM_3", 1},
            {"QN_PLAY_LEVEL", n}, {"QN_LEVEL", n}};
    return true;
  }
  if (std::regex_match(room, m, tutorial)) {
    // Indexed by tutorial room less one: rooms 1, 2 and 3 are met at play levels 1, 3 and 4.
    static const int kPlayLevel[] = {1, 3, 4};
    const int index = std::stoi(m[1]);
    keys = {{"QN_PLAY_LEVEL", kPlayLevel[index - 1]}, {"QN_LEVEL", kPlayLevel[index - 1]}};
    // Only the tutorials before this one are marked done; its own flag stays unset. Room 3 gets
    // play level 4 with TUT_ROOM_1 and TUT_ROOM_2, room 1 gets no flag at all.
    for (int earlier = 1; earlier < index; ++earlier)
      keys.emplace_back("TUT_ROOM_" + std::to_string(earlier), 1);
    return true;
  }
  return false;
}

// The file a room path resolves to: the first content root that has it.
fs::path RoomFile(const std::vector<std::string>& contentDirs, const std::string& room) {
  // The default folder goes last, so a room in a folder given by the caller hides the default one
  // of the same name.
  std::vector<fs::path> roots(contentDirs.begin(), contentDirs.end());
  roots.push_back(engine::GameSetup::DefaultContentDir());
  for (const fs::path& root : roots) {
    // With an error_code a root that does not exist counts as "no file here" instead of throwing,
    // and the search moves on to the next root. An empty path at the end means no root has the
    // room.
    std::error_code ec;
    const fs::path file = root / (room + ".json");
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

// What a foe template is called in the table.
std::string KindOf(const std::string& templatePath) {
  // Templates missing from this list are shown by the last part of their path, so a new foe still
  // gets a readable entry in the table.
  static const std::map<std::string, std::string> kNames = {
      {"Enemies/Enemy", "no weapon"},  {"Enemies/EnemySword", "sword"},
      {"Enemies/EnemyShield", "shield"}, {"Enemies/EnemyAxe", "thrower"},
      {"Enemies/EnemyAxeBarrel", "barrel"}, {"Enemies/EnemyBomb", "bomb"},
  };
  auto it = kNames.find(templatePath);
  if (it != kNames.end()) return it->second;
  const auto slash = templatePath.rfind('/');
  return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

// Walks the whole JSON tree and counts each object whose "template" string lies under Enemies/ or
// Bosses/. Foes may sit at any depth, and the walk goes on into the children of an object already
// counted. Counts add to what `kinds` holds.
void CollectFoes(const nlohmann::json& j, std::map<std::string, int>& kinds) {
  if (j.is_object()) {
    auto t = j.find("template");
    if (t != j.end() && t->is_string()) {
      const std::string path = t->get<std::string>();
      if (path.starts_with("Enemies/") || path.starts_with("Bosses/")) ++kinds[KindOf(path)];
    }
    for (const auto& [k, v] : j.items()) CollectFoes(v, kinds);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectFoes(v, kinds);
  }
}

// Gives text such as "1 shield, 2 sword": the map sorts by kind, so the same room always yields
// the same cell. A room without foes gives an empty string.
std::string KindsText(const fs::path& file) {
  std::ifstream in(file);
  // Exceptions are turned off, so a file that cannot be read or parsed comes back as discarded and
  // shows as "?" without ending the table run.
  const nlohmann::json room = nlohmann::json::parse(in, nullptr, false);
  if (room.is_discarded()) return "?";
  std::map<std::string, int> kinds;
  CollectFoes(room, kinds);
  std::string out;
  for (const auto& [kind, n] : kinds) out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  return out;
}

// Rounded to a whole number: 6 deadly out of 24 gives "25 %". With no first moves tried
// DeadlyShare is 0, so there is no division by zero.
std::string Percent(const SolveResult& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %%", r.DeadlyShare() * 100);
  return text;
}

// Goes to stderr because stdout may be carrying the script itself.
void PrintReport(const std::string& room, const SolveResult& r) {
  if (r.won) {
    std::fprintf(stderr,
                 "%s: %d foes, won in %zu moves (the win at %.2f s), %lld plays, %.1f s, "
                 "deadly first moves %d of %d (%s)\n",
                 room.c_str(), r.foes, r.script.size(), r.winAt, static_cast<long long>(r.plays),
                 r.seconds, r.deadlyFirstMoves, r.firstMoves, Percent(r).c_str());
  } else {
    std::fprintf(stderr,
                 "%s: %d foes, no win found, %lld plays, %.1f s, deadly first moves %d of %d "
                 "(%s)\n",
                 room.c_str(), r.foes, static_cast<long long>(r.plays), r.seconds,
                 r.deadlyFirstMoves, r.firstMoves, Percent(r).c_str());
  }
}

// Enough time for the replay to show the win and the moment after it.
double PlaySeconds(const SolveResult& r) { return std::ceil((r.winAt + 1) * 2) / 2; }

// Expects the settings ForRoom returned, since their setInts hold the keys derived from the room
// name as well as the caller's. Each is written as KEY=N, the form --set-int takes, in the order
// they are applied.
nlohmann::json ReportJson(const SolveSettings& s, const std::string& room, const SolveResult& r) {
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [k, v] : s.sim.setInts) keys.push_back(k + "=" + std::to_string(v));
  return {{"room", room},
          {"setInts", keys},
          {"playSeconds", PlaySeconds(r)},
          {"foes", r.foes},
          {"won", r.won},
          {"moves", r.script.size()},
          {"winAt", r.winAt},
          {"plays", r.plays},
          {"seconds", r.seconds},
          {"firstMoves", r.firstMoves},
          {"deadlyFirstMoves", r.deadlyFirstMoves}};
}

// Binary mode keeps line ends as plain "\n" on every platform. An existing file is replaced; a
// missing folder is not created and counts as a failure.
bool WriteFile(const fs::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so the one test below covers a failed open, a failed write and a
  // failed flush. Testing before the close could miss a full disk.
  out.close();
  if (!out) {
    error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

// The settings for one room: its own keys first, the caller's after them.
SolveSettings ForRoom(SolveSettings settings, const std::string& room) {
  std::vector<std::pair<std::string, int>> keys;
  // The result can be ignored: SolveMain has checked the name already, and Table builds its names
  // from 1 to kCampaignRooms.
  KeysFor(room, keys);
  // Order matters: the caller's --set-int values must follow the derived keys to be applied after
  // them.
  keys.insert(keys.end(), settings.sim.setInts.begin(), settings.sim.setInts.end());
  settings.sim.setInts = keys;
  settings.room = room;
  return settings;
}

// For Table, which needs just the result. SolveMain calls ForRoom itself because it uses those
// settings again for the report and the trace.
SolveResult SolveRoom(const SolveSettings& settings, const std::string& room) {
  return RoomSolver::Solve(ForRoom(settings, room));
}

// The winning play once more, in a session of its own that writes the trace.
bool TraceWin(const SolveSettings& s, const SolveResult& r, const std::string& file,
              std::string& error) {
  engine::SimOptions o = s.sim;
  o.trace = file;
  // One second past the win, rounded up to the next half second: a win at 3.2 s gives 4.2, and so
  // a run of 4.5 s.
  o.seconds = PlaySeconds(r);
  engine::SimScript script;
  // Goes through the script text instead of handing the gestures over directly, so the trace shows
  // the play of the very lines that are written out.
  if (!engine::SimScript::Parse(RoomSolver::ScriptText(r.script), "solver", script, error))
    return false;
  engine::SimSession session(o);
  session.SetScript(std::move(script));
  // The search's first play has shown the content's warnings already.
  engine::Log::SetStderrEnabled(false);
  // RunToEnd is called only after a good Start, and stderr logging is switched back on before the
  // result is looked at, so that a failed run does not leave later messages silenced.
  int code = session.Start();
  if (code == engine::SimExit::kOk) code = session.RunToEnd();
  engine::Log::SetStderrEnabled(true);
  if (code != engine::SimExit::kOk) error = session.error();
  return code == engine::SimExit::kOk;
}

// Solves the rooms in number order and writes the table once, after the last one. A room that
// cannot be played, or a script that cannot be written, ends the run before that and leaves the
// table file as it was; scripts already written stay.
int Table(const SolveSettings& settings, const std::string& tableFile,
          const std::string& scriptsDir) {
  std::string error;
  std::string rows;
  int rooms = 0, won = 0;
  double total = 0;
  for (int n = 1; n <= kCampaignRooms; ++n) {
    const std::string room = "Levels/Level " + std::to_string(n);
    const fs::path file = RoomFile(settings.sim.contentDirs, room);
    // Gaps in the numbering are fine: a room the content lacks gets no row and does not count
    // towards the exit code.
    if (file.empty()) continue;
    ++rooms;
    const SolveResult r = SolveRoom(settings, room);
    total += r.seconds;
    if (!r.error.empty()) return Fail(4, room + ": " + r.error);
    PrintReport(room, r);
    won += r.won ? 1 : 0;
    if (r.won && !scriptsDir.empty() &&
        !WriteFile(fs::path(scriptsDir) / ("Level" + std::to_string(n) + ".jsonl"),
                   RoomSolver::ScriptText(r.script), error))
      return Fail(2, error);
    char row[512];
    // Chapters hold ten rooms: room 10 gives 9 / 10 + 1 = 1 and room 11 gives 10 / 10 + 1 = 2. The
    // temporary strings behind the c_str() calls live until the end of this statement, so the
    // pointers are valid for the whole call.
    std::snprintf(row, sizeof row, "| %d | %d | %d | %s | %s | %s |\n", n, (n - 1) / 10 + 1, r.foes,
                  KindsText(file).c_str(),
                  r.won ? std::to_string(r.script.size()).c_str() : "not found",
                  Percent(r).c_str());
    rows += row;
  }
  if (rooms == 0) return Fail(4, "the content holds no campaign room");
  std::string text =
      "# Difficulty of the campaign rooms\n\n"
      "Generated by `scripts/solve-room --table` (`vantor solve --table`); rerun it after a room\n"
      "changes rather than editing this file. *Moves* is the fewest gestures the room solver\n"
      "needed to win; *deadly first moves* is the share of its single first moves (24 fixed aims\n"
      "and three at each foe) after which the hero does not survive.\n\n"
      "| room | chapter | foes | kinds | moves to win | deadly first moves |\n"
      "|---|---|---|---|---|---|\n" +
      rows;
  if (!WriteFile(tableFile, text, error)) return Fail(2, error);
  std::fprintf(stderr, "%d rooms, %d won, %.1f s in all\n", rooms, won, total);
  // A room without a win still has its row, marked "not found"; the table is written and just the
  // exit code tells.
  return won == rooms ? 0 : 1;
}

}  // namespace

int SolveMain(const std::vector<std::string>& args) {
  SolveSettings settings;
  std::string room, out, report, table, scripts, trace;
  std::vector<std::string> simArgs;
  std::string error;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the value so that the loop does not read it as an option. The next argument
    // is taken whatever it looks like, even with a leading dash.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--out") {
      if (!value(out)) return Fail(2, error);
    } else if (a == "--report") {
      if (!value(report)) return Fail(2, error);
    } else if (a == "--trace") {
      if (!value(trace)) return Fail(2, error);
    } else if (a == "--table") {
      if (!value(table)) return Fail(2, error);
    } else if (a == "--scripts") {
      if (!value(scripts)) return Fail(2, error);
    } else if (a == "--beam") {
      if (!value(v) || !ReadCount(a, v, 1, 100, settings.beam, error)) return Fail(2, error);
    } else if (a == "--checks") {
      if (!value(v) || !ReadCount(a, v, 0, 20, settings.checks, error)) return Fail(2, error);
    } else if (a == "--max-moves") {
      if (!value(v) || !ReadCount(a, v, 1, 50, settings.maxMoves, error)) return Fail(2, error);
    } else if (a == "--script" || a == "--shot" || a == "--save-dir" ||
               a == "--seconds" || a == "--frames" || a == "--skip-boot" || a == "--debug-draw" ||
               a == "--screen") {
      // Refused by name, since the next branch would otherwise pass them on to the sim's parser.
      return Fail(2, a + " is not an option of solve: the solver plays its own scripts headless");
    } else if (!a.empty() && a[0] == '-') {
      // Any other dashed argument is left for SimOptions::Parse to judge. Its value has to be
      // carried along, and --offline is the one option here known to have none; another such flag
      // must be added to this test, or it would swallow the argument after it.
      simArgs.push_back(a);
      if (a != "--offline") {
        if (!value(v)) return Fail(2, error);
        simArgs.push_back(v);
      }
    } else if (room.empty()) {
      room = a;
    } else {
      return Fail(2, "one room at a time: '" + room + "' and '" + a + "'");
    }
  }
  if (!engine::SimOptions::Parse(simArgs, settings.sim, error)) return Fail(2, error);
  // Set after parsing, so it holds whatever the arguments were.
  settings.sim.skipBoot = true;

  // Table mode branches off before the checks on the room name, because it takes no room.
  if (!table.empty()) {
    if (!room.empty()) return Fail(2, "--table solves every room: leave out '" + room + "'");
    if (!out.empty() || !report.empty() || !trace.empty())
      return Fail(2, "--out, --report and --trace are for one room");
    return Table(settings, table, scripts);
  }
  if (!scripts.empty()) return Fail(2, "--scripts goes with --table");
  if (room.empty()) return Fail(2, std::string("which room? (see vantor solve --help)"));
  // Used just to check the name; ForRoom derives the keys again below.
  std::vector<std::pair<std::string, int>> keys;
  if (!KeysFor(room, keys))
    return Fail(2, "'" + room + "' is not a room the game loads: \"Levels/Level N\" (1 to 70) "
                   "or \"Levels/TutorialRoomN\" (1 to 3)");
  // Found out before the search starts. The name is a valid one, so this is a content error (4)
  // and not an argument error (2).
  if (RoomFile(settings.sim.contentDirs, room).empty())
    return Fail(4, "'" + room + "' is not in the content");

  const SolveSettings forRoom = ForRoom(settings, room);
  const SolveResult r = RoomSolver::Solve(forRoom);
  if (!r.error.empty()) return Fail(4, room + ": " + r.error);
  PrintReport(room, r);
  // Written before the test for a win, so a room that was not won still leaves its figures.
  if (!report.empty() &&
      !WriteFile(report, ReportJson(forRoom, room, r).dump(1) + "\n", error))
    return Fail(2, error);
  if (!r.won) return 1;
  // The trace comes before the script: if the replay fails, the command ends with 4 and no script
  // is written or printed.
  if (!trace.empty() && !TraceWin(forRoom, r, trace, error)) return Fail(4, error);
  const std::string text = RoomSolver::ScriptText(r.script);
  if (out.empty()) {
    std::fputs(text.c_str(), stdout);
  } else if (!WriteFile(out, text, error)) {
    return Fail(2, error);
  }
  return 0;
}

}  // namespace Vantor::Solve
