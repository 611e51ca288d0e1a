// contactsheet: one picture of the whole game for a reviewer. It runs `vantor sim` once per
// screen and per room (the tutorial rooms, then every campaign room found in the content),
// takes a shot of each at a chosen second, and lays the shots out as labelled thumbnails on a
// grid in one PNG. Runs go side by side; a run that fails leaves a marked cell, is named on
// stderr, and makes the exit code 1, but the sheet is still written.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

// Handed to posix_spawn in Start, so the sim runs inherit this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Filled by main from the command line and read-only afterwards. With the defaults a thumbnail is
// 540 / 4 = 135 by 960 / 4 = 240 pixels.
struct Options {
  std::string vantor;
  fs::path content, scripts, out, work;
  double at = 0.5;  // seconds after the screen or room has opened
  int width = 540, height = 960;
  int jobs = 2, shrink = 4, columns = 10;
};

// One cell: a sim run and the second its shot is taken at.
struct Entry {
  std::string label;
  std::vector<std::string> args;
  std::vector<std::string> script;  // JSON lines, written to the work folder
  // Counted from the start of the run, not from the opening of the screen: Entries adds the time
  // of the click or of the home screen to `at`.
  double shot = 0;
  // Set by Start; the run's log is found again from this path by swapping the extension.
  fs::path png;
  bool ok = false;
  // Filled only when the run failed, and printed by main.
  std::string why;
};

constexpr double kPlayAt = 0.5;     // when PLAY is clicked (the room scripts are timed from it)
constexpr double kButtonsAt = 1.0;  // when a home button is clicked (they have shown by then)
// A missing font costs the sheet its labels but does not fail the run.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Fixed notation with three decimals, so 0.5 becomes "0.500"; used for script lines as well as for
// sim arguments.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The path is put between the quotes as it stands, so it must hold no character that JSON would
// need escaped.
std::string Click(double t, const std::string& path) {
  return "{\"t\":" + Num(t) + ",\"click\":\"" + path + "\"}";
}

// A committed room script (written for play starting half a second after PLAY), moved to
// start with the click and scaled to the screen size.
std::vector<std::string> RoomScript(const fs::path& file, double playAt, const Options& o) {
  std::vector<std::string> out;
  std::ifstream in(file);
  // Takes one whole line holding an object whose first key is "t": group 1 is the time, group 2
  // what follows the comma up to the closing brace. Lines of another shape are skipped.
  const std::regex step(R"(^\s*\{\s*"t"\s*:\s*([0-9.]+)\s*,(.*)\}\s*$)");
  const std::regex point(R"(\[\s*([0-9.\-]+)\s*,\s*([0-9.\-]+)\s*\])");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, step)) continue;
    std::string rest = m[2].str(), scaled;
    std::smatch p;
    // Points into `rest`, which therefore must not change while the loop walks it.
    std::string::const_iterator from = rest.cbegin();
    while (std::regex_search(from, rest.cend(), p, point)) {
      // Text between two points is copied unchanged; only the number pairs are rewritten.
      scaled.append(from, p[0].first);
      // Script points are in 540x960 coordinates. At --screen 1080x1920 the point [270, 480]
      // becomes [540.000,960.000].
      scaled += "[" + Num(std::stod(p[1].str()) * o.width / 540) + "," +
                Num(std::stod(p[2].str()) * o.height / 960) + "]";
      from = p[0].second;
    }
    scaled.append(from, rest.cend());
    // A step at t = 2 with PLAY clicked at 0.5 comes out at 2 + 0.5 + 0.5 = 3.000.
    out.push_back("{\"t\":" + Num(std::stod(m[1].str()) + playAt + 0.5) + "," + scaled + "}");
  }
  return out;
}

// Builds the cells in the order they appear on the sheet, and their positions in the list also
// number the files in the work folder. Nothing is run here.
std::vector<Entry> Entries(const Options& o) {
  std::vector<Entry> list;
  auto screen = [&](std::string label, std::vector<std::string> args,
                    std::vector<std::string> script, double shot) {
    list.push_back({std::move(label), std::move(args), std::move(script), shot});
  };
  const std::vector<std::string> skip = {"--skip-boot"};
  // A returning player (tutorial done, a dozen rooms played) sees every home button.
  const std::vector<std::string> returning = {"--skip-boot",          "--set-int", "TUT_ROOM_1=1",
                                              "--set-int", "TUT_ROOM_2=1", "--set-int",
                                              "TUT_ROOM_3=1",         "--set-int", "QN_LEVEL=12",
                                              "--set-int", "QN_PLAY_LEVEL=12"};
  screen("boot", {}, {}, o.at);
  screen("home, first run", skip, {}, kPlayAt + o.at);
  // The buttons need until 1.0 to show, so with the default `at` this shot falls at 1.5, while the
  // first-run one falls at 1.0.
  screen("home", returning, {}, kButtonsAt + o.at);
  screen("shop", returning, {Click(kButtonsAt, "Canvas/HomeScreen/btnShop")}, kButtonsAt + o.at);
  screen("settings", returning, {Click(kButtonsAt, "Canvas/HomeScreen/btnSetting")},
         kButtonsAt + o.at);
  // The result screens: room 1 won by its script, and a room whose bomber wins.
  if (fs::exists(o.scripts / "Level1.jsonl")) {
    // The script only plays the room, so the click that opens it has to be put in front. Without
    // Level1.jsonl the win cell is left out.
    std::vector<std::string> win = {Click(kPlayAt, "Canvas/HomeScreen/btnPlay")};
    for (std::string& s : RoomScript(o.scripts / "Level1.jsonl", kPlayAt, o)) win.push_back(s);
    screen("win", {"--skip-boot", "--set-int", "TUT_ROOM_1=1"}, win, 10);
  }
  // Like the win shot, this one has a fixed time, because it waits for the room to be decided;
  // --at does not move it.
  screen("fail", {"--skip-boot", "--set-int", "QN_PLAY_LEVEL=18"},
         {Click(kPlayAt, "Canvas/HomeScreen/btnPlay")}, 7);

  const std::vector<std::string> tutorials = {"TUT_ROOM_1=1", "TUT_ROOM_2=1", "TUT_ROOM_3=1"};
  // Opens a room through the PLAY button after storing `keys`, each passed with a --set-int of its
  // own. The shot comes `at` seconds after the click.
  auto room = [&](std::string label, std::vector<std::string> keys) {
    std::vector<std::string> args = skip;
    for (std::string& k : keys) {
      args.push_back("--set-int");
      args.push_back(std::move(k));
    }
    screen(std::move(label), std::move(args), {Click(kPlayAt, "Canvas/HomeScreen/btnPlay")},
           kPlayAt + o.at);
  };
  room("tutorial 1", {});
  room("tutorial 2", {"QN_PLAY_LEVEL=3"});
  room("tutorial 3", {"QN_PLAY_LEVEL=4"});
  std::vector<int> levels;
  const std::regex name(R"(Level (\d+)\.json)");
  std::error_code ec;
  // With the error code given, a missing Levels folder yields an empty range instead of an
  // exception, and the sheet simply has no campaign rooms.
  for (const auto& f : fs::directory_iterator(o.content / "Levels", ec)) {
    std::smatch m;
    const std::string n = f.path().filename().string();
    // The whole file name must match, so "Level 12.json" counts and "Level 12b.json" does not.
    if (std::regex_match(n, m, name)) levels.push_back(std::stoi(m[1].str()));
  }
  // Directory order is unspecified; sorting the numbers puts room 2 before room 10, which sorting
  // the names would not.
  std::sort(levels.begin(), levels.end());
  for (int n : levels) {
    std::vector<std::string> keys = tutorials;
    // Room 7 gets both "QN_PLAY_LEVEL=7" and "QN_LEVEL=7", on top of the finished tutorials.
    for (const char* k : {"QN_PLAY_LEVEL=", "QN_LEVEL="}) keys.push_back(k + std::to_string(n));
    keys.push_back("show_boss=1");
    room("room " + std::to_string(n), keys);
  }
  return list;
}

// Starts one sim run; its output goes to a log beside the shot.
pid_t Start(Entry& e, size_t index, const Options& o) {
  // The index keeps runs that go side by side apart: cell 3 owns cell3.png, cell3.save,
  // cell3.jsonl and cell3.log.
  const fs::path base = o.work / ("cell" + std::to_string(index));
  e.png = base.string() + ".png";
  // RunAll takes the existence of this file as proof of a shot, so one left by an earlier sheet
  // has to go first.
  fs::remove(e.png);
  // Every run starts on a fresh save: what an earlier sheet's run stored must not carry over.
  std::error_code ec;
  fs::remove_all(base.string() + ".save", ec);
  std::vector<std::string> argv = {o.vantor, "sim"};
  argv.insert(argv.end(), e.args.begin(), e.args.end());
  const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
  // The run lasts 0.05 seconds beyond the shot, so the shot's moment lies inside it: a shot at 1
  // gives "--seconds 1.050" and "--shot 1.000:" followed by the PNG path.
  for (std::string a : {std::string("--screen"), size, std::string("--save-dir"),
                        (base.string() + ".save"), std::string("--seconds"), Num(e.shot + 0.05),
                        std::string("--shot"), Num(e.shot) + ":" + e.png.string()})
    argv.push_back(a);
  if (!e.script.empty()) {
    const fs::path script = base.string() + ".jsonl";
    // The stream closes at the end of this block, so the script is flushed to disk before the
    // child starts.
    std::ofstream s(script);
    for (const std::string& line : e.script) s << line << "\n";
    argv.push_back("--script");
    argv.push_back(script.string());
  }
  // These pointers lead into the strings of `argv`, which must stay untouched until the spawn; the
  // list has to end in a null pointer.
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = base.string() + ".log";
  // Order matters: stdout is opened on the log first, then stderr is made a copy of it. The other
  // way round, stderr would follow the parent's stdout.
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so --vantor must be a path to the program. On an error the
  // pid is unspecified, hence the reset to -1, which RunAll checks for.
  if (posix_spawn(&pid, o.vantor.c_str(), &files, nullptr, raw.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The last non-empty line of a log, used as the reason for a failed run; empty when the file is
// missing or blank.
std::string LastLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Keeps up to `jobs` children going: fills the free slots, then blocks until one child ends,
// records its result and starts over. `running` maps a child's pid to its cell.
void RunAll(std::vector<Entry>& list, const Options& o) {
  std::map<pid_t, size_t> running;
  size_t next = 0;
  auto finish = [&](pid_t pid, int status) {
    Entry& e = list[running[pid]];
    running.erase(pid);
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A zero exit code alone is not enough; the PNG must be there too.
    e.ok = exited && fs::exists(e.png);
    if (!e.ok) {
      const fs::path log = fs::path(e.png).replace_extension(".log");
      e.why = exited ? "no shot written" : LastLine(log);
      // The run ended without leaving a line in its log, so the wait status has to serve as the
      // reason.
      if (e.why.empty()) e.why = "exit status " + std::to_string(status);
    }
  };
  while (next < list.size() || !running.empty()) {
    while (next < list.size() && int(running.size()) < o.jobs) {
      pid_t pid = Start(list[next], next, o);
      if (pid < 0) {
        // The cell keeps ok = false and `next` still moves on, so a failed start is not retried.
        list[next].why = "could not start " + o.vantor;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    // No child is left to wait for; the outer condition then ends the loop if the list is used up.
    if (running.empty()) continue;
    int status = 0;
    // Waits for whichever child ends first, so a slow run does not hold up the other slots.
    pid_t pid = waitpid(-1, &status, 0);
    if (pid > 0 && running.count(pid)) finish(pid, status);
  }
}

// The shot shrunk by an integer factor, each thumbnail pixel the mean of its block.
void Shrink(SDL_Surface* src, SDL_Surface* dst, int k, int atX, int atY) {
  // One known layout, 32 bits a pixel with red in bits 16 to 23, lets the sums below use fixed
  // shifts whatever format the PNG had. `dst` must already have that layout.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  // Integer division drops the leftover edge: a width of 541 with k = 4 gives 135 and ignores the
  // last column.
  const int w = s->w / k, h = s->h / k;
  for (int y = 0; y < h && atY + y < dst->h; ++y)
    for (int x = 0; x < w && atX + x < dst->w; ++x) {
      unsigned r = 0, g = 0, b = 0;
      for (int j = 0; j < k; ++j) {
        // The pitch is a row's length in bytes and may include padding, so rows are found by byte
        // offset before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          (y * k + j) * s->pitch);
        for (int i = 0; i < k; ++i) {
          const Uint32 p = row[x * k + i];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      const unsigned n = unsigned(k * k);
      auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                            (atY + y) * dst->pitch);
      // The thumbnail is made opaque; the shot's own alpha is not used.
      out[atX + x] = 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
    }
  SDL_FreeSurface(s);
}

bool WriteSheet(const std::vector<Entry>& list, const Options& o) {
  const int cellW = o.width / o.shrink, cellH = o.height / o.shrink, labelH = 22, gap = 6;
  // No more columns than cells, and at least one, so the divisions below hold even for an empty
  // list.
  const int cols = std::max(1, std::min(o.columns, int(list.size())));
  // Rounds up: 23 cells in 10 columns give (23 + 9) / 10 = 3 rows.
  const int rows = int((list.size() + size_t(cols) - 1) / size_t(cols));
  // By default ten columns need 6 + 10 * 141 = 1416 pixels, and three rows 6 + 3 * 268 = 810.
  const int sheetW = gap + cols * (cellW + gap), sheetH = gap + rows * (cellH + labelH + gap);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return false;
  SDL_FillRect(sheet, nullptr, 0xFF202024u);
  TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(kFont, 13) : nullptr;
  if (!font) std::fprintf(stderr, "contactsheet: no font at %s, cells are unlabelled\n", kFont);
  for (size_t i = 0; i < list.size(); ++i) {
    const Entry& e = list[i];
    // By default cell 12 lands in column 2 of row 1: x = 6 + 2 * 141 = 288, y = 6 + 268 = 274.
    const int x = gap + int(i % size_t(cols)) * (cellW + gap);
    const int y = gap + int(i / size_t(cols)) * (cellH + labelH + gap);
    SDL_Rect cell{x, y, cellW, cellH};
    SDL_Surface* shot = e.ok ? IMG_Load(e.png.string().c_str()) : nullptr;
    if (shot) {
      Shrink(shot, sheet, o.shrink, x, y);
      SDL_FreeSurface(shot);
    } else {
      SDL_FillRect(sheet, &cell, 0xFF802020u);  // a failed run
    }
    if (font) {
      const std::string text = e.ok ? e.label : e.label + ": failed";
      SDL_Color colour = e.ok ? SDL_Color{230, 230, 235, 255} : SDL_Color{255, 120, 120, 255};
      if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour)) {
        SDL_Rect at{x + 2, y + cellH + 3, std::min(t->w, cellW - 4), t->h};
        // A blit does not scale, and it takes its size from the source rectangle, so this is what
        // cuts a long label to the cell's width.
        SDL_Rect part{0, 0, at.w, t->h};
        SDL_BlitSurface(t, &part, sheet, &at);
        SDL_FreeSurface(t);
      }
    }
  }
  // The font has to be closed before the library shuts down.
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  const bool ok = IMG_SavePNG(sheet, o.out.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  return ok;
}

// Accepts only a complete decimal number of at least `min`: "4x" stops short of the end and fails.
// `out` may already be overwritten when this returns false, so the caller must give up then.
bool ParseInt(const std::string& s, int& out, int min) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= min;
}

// Returns the exit code for a bad command line, so main can return the call itself.
int Usage() {
  std::fprintf(stderr,
               "usage: contactsheet --vantor PATH --content DIR --out FILE.png [options]\n"
               "  --scripts DIR   the room scripts (Level1.jsonl wins room 1 for the win screen)\n"
               "  --at S          seconds after a screen or room opens (default 0.5)\n"
               "  --screen WxH    shot size (default 540x960)\n"
               "  --shrink K      thumbnails are 1/K of the shot (default 4)\n"
               "  --columns N     cells a row (default 10)\n"
               "  --jobs N        runs side by side (default 2)\n"
               "  --work DIR      where the runs' shots and logs go (default beside --out)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option takes a value, so a last argument with nothing after it is an error.
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    bool good = true;
    if (a == "--vantor") o.vantor = v;
    else if (a == "--content") o.content = v;
    else if (a == "--scripts") o.scripts = v;
    else if (a == "--out") o.out = v;
    else if (a == "--work") o.work = v;
    else if (a == "--at") {
      char* end = nullptr;
      o.at = std::strtod(v.c_str(), &end);
      // The text must be used up to its end, and the range test also turns away NaN, for which
      // both comparisons are false.
      good = end && *end == 0 && o.at >= 0 && o.at <= 600;
    } else if (a == "--screen") {
      // "540x960" splits at the first 'x' into 540 and 960; both sides must be at least 16.
      const size_t x = v.find('x');
      good = x != std::string::npos && ParseInt(v.substr(0, x), o.width, 16) &&
             ParseInt(v.substr(x + 1), o.height, 16);
    } else if (a == "--shrink") good = ParseInt(v, o.shrink, 1);
    else if (a == "--columns") good = ParseInt(v, o.columns, 1);
    else if (a == "--jobs") good = ParseInt(v, o.jobs, 1);
    else return Usage();
    if (!good) {
      std::fprintf(stderr, "contactsheet: bad value for %s: '%s'\n", a.c_str(), v.c_str());
      return 2;
    }
  }
  if (o.vantor.empty() || o.content.empty() || o.out.empty()) return Usage();
  // For --out sheet.png the runs go to sheet-runs beside it.
  if (o.work.empty()) o.work = fs::path(o.out).replace_extension("").string() + "-runs";
  std::error_code ec;
  // A folder that already exists is no error, so the work folder can be used again.
  fs::create_directories(o.work, ec);
  if (ec) {
    std::fprintf(stderr, "contactsheet: cannot make %s: %s\n", o.work.c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::vector<Entry> list = Entries(o);
  RunAll(list, o);
  int failed = 0;
  for (const Entry& e : list)
    if (!e.ok) {
      ++failed;
      std::fprintf(stderr, "contactsheet: %s failed: %s\n", e.label.c_str(), e.why.c_str());
    }
  if (!WriteSheet(list, o)) {
    std::fprintf(stderr, "contactsheet: could not write %s: %s\n", o.out.c_str(),
                 SDL_GetError());
    return 1;
  }
  std::printf("contactsheet: %zu cells (%d failed) in %s\n", list.size(), failed,
              o.out.c_str());
  // Failed cells turn the exit code to 1 only here, after the sheet has been written.
  return failed ? 1 : 0;
}
