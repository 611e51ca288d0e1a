/*
 * Finds content files under a list of root folders, parses them as JSON and builds templates from
 * them, keeping the results in one process-wide cache keyed by path. LoadTemplate relies on
 * LoadJson, which tries the cache, then Locate, then ParseJsonFile. A missing resource is logged
 * and gives null, while malformed content throws ContentError.
 */
#include "scene/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "scene/ContentError.h"
#include "scene/JsonReader.h"
#include "scene/Templates.h"
#include "scene/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Orders (type, path) keys and finds them by a path view, so a hit builds no string.
struct TypedLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    if (a.first != b.first) return a.first < b.first;
    return std::string_view(a.second) < std::string_view(b.second);
  }
};

struct Cache {
  std::vector<fs::path> roots{fs::path("content")};
  // The type in the key is what lets a caller cast the void pointer back, and one path may be
  // stored under several types.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, TypedLess> typed;
  std::map<std::string, Handle<GameObject>, std::less<>> templates;
  // The file each JSON resource was read from, for messages about what it holds.
  std::map<std::string, std::string, std::less<>> files;
  // Templates being built, outermost first, to catch one that includes itself.
  std::vector<std::string> building;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

void Resources::LogMissing(std::string_view path) {
  std::string why;
  // Locate answers nullopt for a refused path and an absent file alike, so the path is tested
  // again to log the right reason.
  if (!IsSafePath(path, why))
    Log::Error("Resources: '" + std::string(path) + "': " + why);
  else
    Log::Error("Resources: nothing at '" + std::string(path) + "'");
}

void Resources::SetRoots(std::vector<fs::path> roots) {
  // The same roots again (a new world, a reset to a room's start) keep what was read, parsed
  // and built: each file is read once per process.
  if (roots == cache().roots) return;
  cache().roots = std::move(roots);
  // Cache keys do not include the root, so entries read under the old roots would otherwise answer
  // for the new ones.
  ClearCache();
}

void Resources::Forget(std::string_view path) {
  auto& c = cache();
  // Keys sort by type first, which scatters the entries of one path, so the whole map is walked.
  for (auto it = c.typed.begin(); it != c.typed.end();)
    it = it->first.second == path ? c.typed.erase(it) : std::next(it);
  if (auto it = c.templates.find(path); it != c.templates.end()) c.templates.erase(it);
  if (auto it = c.files.find(path); it != c.files.end()) c.files.erase(it);
}

const std::vector<fs::path>& Resources::Roots() { return cache().roots; }

bool Resources::IsSafePath(std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "the resource path is empty";
    return false;
  }
  if (path.front() == '/') {
    error = "a resource path must be relative";
    return false;
  }
  for (char c : path) {
    // The cast matters where char is signed: bytes above 0x7F would be negative and get refused as
    // control characters.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
      error = "a resource path may not contain '\\', ':' or control characters";
      return false;
    }
  }
  size_t start = 0;
  // With <= the loop runs once more after a trailing slash: "a/" gives "a", then an empty part at
  // position 2, and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") {
      error = "a resource path may not have empty, '.' or '..' parts";
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<ResourceFile> Resources::Locate(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
  std::string error;
  if (!IsSafePath(path, error)) return std::nullopt;
  // Roots are tried in order, and extensions in order within each root, so a file in an earlier
  // root hides the same path in a later one.
  for (const fs::path& root : Roots()) {
    std::error_code ec;
    fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    if (ec) continue;
    for (std::string_view ext : extensions) {
      fs::path candidate = root / (std::string(path) + std::string(ext));
      if (!fs::is_regular_file(candidate, ec)) continue;
      // A link inside the content folder must not lead out of it.
      fs::path real = fs::weakly_canonical(candidate, ec);
      if (ec) continue;
      // Against root /c, /c/a/b.json becomes a/b.json, while /d/x.json becomes ../d/x.json and is
      // caught by its first part. An empty result means no relative path exists.
      auto rel = real.lexically_relative(canonicalRoot);
      if (rel.empty() || *rel.begin() == "..") {
        Log::Error("Resources: '" + std::string(path) + "' leads outside " + root.string());
        continue;
      }
      // Open what was checked: the link could be swapped between the check and the open.
      return ResourceFile{real, std::string(path)};
    }
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::initializer_list<std::string_view> extensions) {
  std::string error;
  return IsSafePath(path, error) && Locate(path, extensions).has_value();
}

nlohmann::json Resources::ParseJsonFile(const fs::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) throw ContentError(name, "", "cannot be read: " + ec.message());
  // Checked before reading, so an oversized file is not pulled into memory.
  if (size > kMaxFileBytes)
    throw ContentError(name, "", "is " + std::to_string(size) + " bytes, more than the limit of " +
                                     std::to_string(kMaxFileBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(name, "", "cannot be opened");
  std::stringstream ss;
  ss << in.rdbuf();
  // The temporary string lives until Parse returns, so the view passed to it stays valid. An empty
  // file is reported as invalid JSON.
  return JsonReader::Parse(ss.str(), name, kMaxJsonDepth);
}

std::shared_ptr<const void> Resources::Cached(std::type_index type, std::string_view path) {
  auto it = cache().typed.find(std::pair<std::type_index, std::string_view>(type, path));
  return it == cache().typed.end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, std::string_view path, std::shared_ptr<const void> v) {
  cache().typed[{type, std::string(path)}] = std::move(v);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  if (auto hit = Cached(std::type_index(typeid(nlohmann::json)), path))
    return std::static_pointer_cast<const nlohmann::json>(hit);
  auto found = Locate(path, {".json"});
  if (!found) {
    LogMissing(path);
    return nullptr;
  }
  // A parse failure throws before anything is stored, so the next call reads the file again.
  auto j = std::make_shared<const nlohmann::json>(ParseJsonFile(found->file));
  Store(std::type_index(typeid(nlohmann::json)), path, j);
  cache().files[std::string(path)] = found->file.string();
  return j;
}

std::string Resources::JsonFile(std::string_view path) {
  auto it = cache().files.find(path);
  return it == cache().files.end() ? std::string() : it->second;
}

Handle<GameObject> Resources::LoadTemplate(std::string_view path) {
  auto& templates = cache().templates;
  auto it = templates.find(path);
  // A handle whose template was destroyed reads as empty and falls through to a rebuild, which can
  // still use the cached JSON.
  if (it != templates.end() && it->second) return it->second;
  auto json = LoadJson(path);
  if (!json) return nullptr;
  const std::string file = JsonFile(path);
  // Callers that know where the include is written check first (TemplateCycle); this is
  // the last guard against unbounded recursion.
  if (std::string why = TemplateCycle(path); !why.empty()) throw ContentError(file, "", why);
  auto& building = cache().building;
  // Pushed before building so that a LoadTemplate call made during the build can see it. Both
  // exits pop it; a path left behind by a failed build would later be reported as a cycle.
  building.emplace_back(path);
  GameObject* root = nullptr;
  try {
    root = &BuildTemplate(World::Current(), *json, file);
  } catch (...) {
    building.pop_back();
    throw;
  }
  building.pop_back();
  templates[std::string(path)] = root;
  return root;
}

std::string Resources::TemplateCycle(std::string_view path) {
  const auto& building = cache().building;
  auto chain = [&](size_t from) {
    std::string text;
    for (size_t i = from; i < building.size(); ++i) text += "'" + building[i] + "' → ";
    return text + "'" + std::string(path) + "'";
  };
  // With a, b and c being built, asking for b reports 'b' → 'c' → 'b', leaving out a, which is not
  // part of the loop.
  for (size_t i = 0; i < building.size(); ++i)
    if (building[i] == path) return "the template includes itself: " + chain(i);
  if (building.size() >= kMaxTemplateDepth)
    return "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep: " + chain(0);
  return {};
}

// The roots and the list of templates being built stay as they are, so cycle detection still works
// if this runs during a build. Only handles to templates are dropped here.
void Resources::ClearCache() {
  cache().typed.clear();
  cache().templates.clear();
  cache().files.clear();
}

}  // namespace engine
