/*
 * Runs the room checker from the command line: reads the arguments, sets the content roots, picks
 * the rooms and prints each fault found. Rooms named by the user are checked as given; with none
 * named, RoomsInRoots collects them from the roots, which must be set by then. The exit code is 0
 * without faults, 1 for faults or no rooms, and 2 for bad arguments.
 */
#include "check/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>

#include "check/RoomCheck.h"
#include "scene/Resources.h"
#include "sim/GameSetup.h"

namespace Vantor::Check {

namespace fs = std::filesystem;

namespace {

const char* kUsage = R"(usage: vantor check-content [--content DIR]... [ROOM.json]...

Checks the rooms: each room's foes and the hero's start, pieces outside the walls, overlapping
solid pieces, ledges without a "Ground" top and a "Celing" underside, and missing references.
Every fault is printed with its file and JSON pointer; the exit code is 1 when there is any.
Without ROOM files, every room under Levels/, LevelsXmas/ and LevelStealth/ in the content
folders is checked (an extra --content folder is searched first, as the game does).
)";

// The rooms the loader can reach: Levels/*.json, the Christmas rooms LevelsXmas/*.json and the
// stealth rooms LevelStealth/*.json in every root, the first root hiding the others' files of
// the same name.
std::vector<fs::path> RoomsInRoots() {
  std::vector<fs::path> rooms;
  std::set<std::string> seen;
  for (const char* folder : {"Levels", "LevelsXmas", "LevelStealth"}) {
    for (const fs::path& root : engine::Resources::Roots()) {
      std::error_code ec;
      const fs::path levels = root / folder;
      // The error_code overload makes a root without this folder simply be skipped instead of
      // throwing.
      if (!fs::is_directory(levels, ec)) continue;
      std::vector<fs::path> here;
      for (const auto& e : fs::directory_iterator(levels, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") here.push_back(e.path());
      // Directory order is unspecified; sorting keeps the report the same from run to run.
      std::sort(here.begin(), here.end());
      // The key includes the folder, so Levels/A.json in a second root is hidden by the first
      // root's copy, while LevelsXmas/A.json still counts as its own room.
      for (const fs::path& f : here)
        if (seen.insert(std::string(folder) + "/" + f.filename().string()).second)
          rooms.push_back(f);
    }
  }
  return rooms;
}

}  // namespace

int ContentCheckMain(const std::vector<std::string>& args) {
  std::vector<fs::path> roots;
  std::vector<fs::path> rooms;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (args[i] == "--content") {
      if (i + 1 == args.size()) {
        std::fputs("check-content: --content needs a folder\n", stderr);
        return 2;
      }
      // Takes the next argument as the folder and steps over it, so it is not read again as a
      // room.
      roots.emplace_back(args[++i]);
    } else if (!args[i].empty() && args[i][0] == '-') {
      std::fprintf(stderr, "check-content: unknown option '%s'\n%s", args[i].c_str(), kUsage);
      return 2;
    } else {
      rooms.emplace_back(args[i]);
    }
  }
  // The default folder goes last because earlier roots win. The roots are needed even for rooms
  // named by path, since the checker looks up templates and materials through them.
  roots.push_back(engine::GameSetup::DefaultContentDir());
  engine::Resources::SetRoots(roots);
  if (rooms.empty()) rooms = RoomsInRoots();
  if (rooms.empty()) {
    std::fputs("check-content: no rooms found under Levels/\n", stderr);
    return 1;
  }

  size_t faults = 0;
  for (const fs::path& room : rooms) {
    std::vector<Problem> problems;
    // A file that cannot be read or parsed becomes one fault with an empty pointer, and the
    // remaining rooms are still checked.
    try {
      problems = CheckRoom(engine::Resources::ParseJsonFile(room), room.string());
    } catch (const std::exception& e) {
      problems.push_back({room.string(), "", e.what()});
    }
    // Faults go to stderr and the summary to stdout, so the two can be redirected apart.
    for (const Problem& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    faults += problems.size();
  }
  std::printf("check-content: %zu room%s, %zu fault%s\n", rooms.size(),
              rooms.size() == 1 ? "" : "s", faults, faults == 1 ? "" : "s");
  return faults ? 1 : 0;
}

}  // namespace Vantor::Check
