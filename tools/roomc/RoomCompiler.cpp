// roomc: compiles the room sources (content/Levels/Sources/*.room) into the room templates
// the level loader reads (content/Levels/<name>.json).
//
//   roomc CONTENT_DIR            rewrite every compiled room from its source
//   roomc --check CONTENT_DIR    exit 1 when a compiled room differs from its source, or a
//                                room has no source
//
// A source names the room's palette, its frame (the walls, the ceiling and the backdrop are
// built from its width and height), the camera anchors and a list of pieces, one object per
// piece: {"ledge": "Ledge1", "at": [x, y], "size": [w, h]}. Surfaces are expanded from the
// piece templates under content/Pieces (their references re-rooted under the piece's name,
// their materials taken from the palette); the hero and the foes stay template entries.
// docs/content/levels.md shows a whole room.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kPlayDepth = -6.9;
constexpr double kSurfaceDepth = 3.0;    // every surface is a 3-unit deep box
constexpr double kWallThickness = 1.0;
constexpr double kFloorThickness = 1.2;  // the frame's walls reach this far below the floor
                                         // line (y = 0) and above the ceiling
constexpr double kBackdropDepth = -3.0;  // behind the play plane, seen by the camera
constexpr double kBackdropMargin = 1.0;  // the backdrop overlaps each wall by this much

// Output groups, in the order the room lists them: surfaces are made before what stands on
// them, and the level director last, once everything it refers to exists.
enum class Group { Floor, Ceiling, Surface, Anchor, Hero, Foe, Director };

// One row per kind of piece a source may place.
struct Kind {
  const char* key;       // the source key that names the piece
  Group group;
  const char* piece;     // expanded from Pieces/<piece> (a surface) ...
  const char* templ;     // ... or kept as a template entry
  const char* material;  // the palette part its meshes wear
  double depth;          // z of the piece
  bool sized;            // takes "size": [w, h]
  bool faced;            // takes "face": "left" | "right"
};

const Kind kKinds[] = {
    {"floor", Group::Floor, "Floor", nullptr, "Floor", kPlayDepth, true, false},
    {"ledge", Group::Surface, "Ledge", nullptr, "Ledge", kPlayDepth, true, false},
    // A ledge in the ceiling's colours; clung to underneath, stood on on top like any ledge.
    {"overhang", Group::Surface, "Ledge", nullptr, "Ceiling", kPlayDepth, true, false},
    // "face" is the side the hero clings to.
    {"pillar", Group::Surface, "Pillar", nullptr, "Ledge", kPlayDepth, true, true},
    {"hero", Group::Hero, nullptr, "Player/Hero", nullptr, 0.0, false, false},
    {"enemy", Group::Foe, nullptr, "Enemies/Enemy", nullptr, kPlayDepth, false, true},
    {"sword", Group::Foe, nullptr, "Enemies/EnemySword", nullptr, kPlayDepth, false, true},
};

// A source error: the file and the JSON pointer of the value at fault.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Source {
 public:
  Source(std::string file, fs::path content) : file_(std::move(file)), content_(std::move(content)) {}

  [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const {
    throw SourceError(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }

  double Number(const Json& j, const std::string& pointer) const {
    if (!j.is_number()) Fail(pointer, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e4) Fail(pointer, "the number is out of range");
    return v;
  }
  std::vector<double> Numbers(const Json& j, size_t n, const std::string& pointer) const {
    if (!j.is_array() || j.size() != n)
      Fail(pointer, "expected an array of " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i) out.push_back(Number(j[i], pointer + "/" + std::to_string(i)));
    return out;
  }
  std::string Text(const Json& j, const std::string& pointer) const {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(pointer, "expected a name");
    return j.get<std::string>();
  }
  const Json& Need(const Json& obj, const char* key, const std::string& pointer) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(pointer, std::string("needs \"") + key + "\"");
    return *it;
  }
  void OnlyKeys(const Json& obj, std::initializer_list<const char*> keys,
                const std::string& pointer) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Fail(pointer + "/" + it.key(), "unknown key");
    }
  }

  Json Piece(const std::string& name) const {
    const fs::path file = content_ / "Pieces" / (name + ".json");
    std::ifstream in(file);
    if (!in) throw SourceError(file.string() + ": the piece template is missing");
    try {
      return Json::parse(in);
    } catch (const std::exception& e) {
      throw SourceError(file.string() + ": " + e.what());
    }
  }

 private:
  std::string file_;
  fs::path content_;
};

// Six decimals are finer than any placement; this keeps sums such as 10.5 + 2.4 short.
double Tidy(double v) {
  double r = std::round(v * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;
}

Json Vec(double x, double y, double z) { return Json::array({Tidy(x), Tidy(y), Tidy(z)}); }

// References inside a piece are relative to the piece; in the room they start at its name.
void Reroot(Json& j, const std::string& name) {
  if (j.is_object()) {
    if (auto it = j.find("ref"); it != j.end() && it->is_string() && j.size() == 1) {
      const std::string p = it->get<std::string>();
      *it = p.empty() || p == "." ? name : name + "/" + p;
      return;
    }
    for (auto& [key, value] : j.items()) Reroot(value, name);
  } else if (j.is_array()) {
    for (auto& value : j) Reroot(value, name);
  }
}

void Paint(Json& entry, const std::string& material) {
  if (auto it = entry.find("components"); it != entry.end())
    for (auto& c : *it)
      if (c.value("$type", "") == "MeshRenderer") c["materials"] = Json::array({material});
  if (auto it = entry.find("children"); it != entry.end())
    for (auto& child : *it) Paint(child, material);
}

// A piece template placed in the room: its name, placement and palette, keys in the order
// the loader's other files use.
Json Expand(const Source& src, const std::string& piece, const std::string& name, Json position,
            Json scale, const std::string& material) {
  Json t = src.Piece(piece);
  Reroot(t, name);
  Paint(t, material);
  Json out;
  out["name"] = name;
  for (const char* key : {"tag", "layer"})
    if (t.contains(key)) out[key] = t[key];
  out["position"] = std::move(position);
  out["scale"] = std::move(scale);
  for (const char* key : {"components", "children"})
    if (t.contains(key)) out[key] = t[key];
  return out;
}

Json Compile(const Json& s, const Source& src, const std::string& roomFile) {
  if (!s.is_object()) src.Fail("", "a room source is an object");
  src.OnlyKeys(s, {"name", "palette", "tutorial", "frame", "camera", "pieces"}, "");
  const std::string name = src.Text(src.Need(s, "name", ""), "/name");
  if (name + ".json" != roomFile) src.Fail("/name", "the room '" + name + "' must be compiled from '" + name + ".room'");
  const std::string palette = src.Text(src.Need(s, "palette", ""), "/palette");
  auto material = [&](const char* part) { return "Levels/Materials/" + palette + part; };
  bool tutorial = false;
  if (auto it = s.find("tutorial"); it != s.end()) {
    if (!it->is_boolean()) src.Fail("/tutorial", "expected true or false");
    tutorial = it->get<bool>();
  }

  const Json& frame = src.Need(s, "frame", "");
  if (!frame.is_object()) src.Fail("/frame", "expected an object");
  src.OnlyKeys(frame, {"width", "height", "backdrop"}, "/frame");
  const double width = src.Number(src.Need(frame, "width", "/frame"), "/frame/width");
  const double height = src.Number(src.Need(frame, "height", "/frame"), "/frame/height");
  if (width <= 0 || height <= 0) src.Fail("/frame", "width and height must be positive");
  const double wallBottom = -kFloorThickness, wallTop = height + kFloorThickness;
  double backBottom = wallBottom, backTop = wallTop;
  if (auto it = frame.find("backdrop"); it != frame.end()) {
    auto b = src.Numbers(*it, 2, "/frame/backdrop");
    if (b[0] >= b[1]) src.Fail("/frame/backdrop", "expected [bottom, top]");
    backBottom = b[0];
    backTop = b[1];
  }

  const Json& camera = src.Need(s, "camera", "");
  if (!camera.is_object()) src.Fail("/camera", "expected an object");
  src.OnlyKeys(camera, {"min", "bottom", "top"}, "/camera");
  const double camMin = src.Number(src.Need(camera, "min", "/camera"), "/camera/min");
  const double camBottom = src.Number(src.Need(camera, "bottom", "/camera"), "/camera/bottom");
  const double camTop = src.Number(src.Need(camera, "top", "/camera"), "/camera/top");
  // The follow curve divides by bottom − min.
  if (!(camMin < camBottom && camBottom <= camTop)) src.Fail("/camera", "needs min < bottom <= top");

  std::map<Group, std::vector<Json>> groups;
  const double wallX = width / 2 + kWallThickness / 2;
  groups[Group::Floor];  // keeps the order below independent of the source's
  Json walls[2] = {
      Expand(src, "WallLeft", "WallLeft", Vec(-wallX, (wallBottom + wallTop) / 2, kPlayDepth),
             Vec(kWallThickness, wallTop - wallBottom, kSurfaceDepth), material("Wall")),
      Expand(src, "WallRight", "WallRight", Vec(wallX, (wallBottom + wallTop) / 2, kPlayDepth),
             Vec(kWallThickness, wallTop - wallBottom, kSurfaceDepth), material("Wall"))};
  groups[Group::Ceiling].push_back(Expand(src, "Ceiling", "Ceiling",
                                          Vec(0, height + kFloorThickness / 2, kPlayDepth),
                                          Vec(width, kFloorThickness, kSurfaceDepth),
                                          material("Ceiling")));
  for (auto [anchor, y] : {std::pair{"CameraAnchorMin", camMin},
                           std::pair{"CameraAnchorBottom", camBottom},
                           std::pair{"CameraAnchorTop", camTop}})
    groups[Group::Anchor].push_back(Json{{"name", anchor}, {"position", Vec(0, y, kPlayDepth)}});

  std::map<std::string, std::string> names = {{"Backdrop", "/frame"}, {"WallLeft", "/frame"},
                                              {"WallRight", "/frame"}, {"Ceiling", "/frame"},
                                              {"CameraAnchorMin", "/camera"},
                                              {"CameraAnchorBottom", "/camera"},
                                              {"CameraAnchorTop", "/camera"},
                                              {"MapView", ""}};
  std::string hero;
  const Json& pieces = src.Need(s, "pieces", "");
  if (!pieces.is_array()) src.Fail("/pieces", "expected an array of pieces");
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string at = "/pieces/" + std::to_string(i);
    const Json& p = pieces[i];
    if (!p.is_object()) src.Fail(at, "expected a piece object");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (p.contains(k.key)) {
        if (kind) src.Fail(at, std::string("one piece cannot be both a ") + kind->key + " and a " + k.key);
        kind = &k;
      }
    if (!kind) {
      std::string known;
      for (const Kind& k : kKinds) known += std::string(known.empty() ? "" : ", ") + k.key;
      src.Fail(at, "names no kind of piece (one of " + known + ")");
    }
    if (kind->sized && kind->faced) src.OnlyKeys(p, {kind->key, "at", "size", "face"}, at);
    else if (kind->sized) src.OnlyKeys(p, {kind->key, "at", "size"}, at);
    else if (kind->faced) src.OnlyKeys(p, {kind->key, "at", "face"}, at);
    else src.OnlyKeys(p, {kind->key, "at"}, at);

    const std::string pieceName = src.Text(p[kind->key], at + "/" + kind->key);
    if (pieceName.find('/') != std::string::npos) src.Fail(at + "/" + kind->key, "a name cannot hold '/'");
    if (auto [it, fresh] = names.emplace(pieceName, at); !fresh)
      src.Fail(at + "/" + kind->key, "the name '" + pieceName + "' is already used at " +
                                         (it->second.empty() ? "/" : it->second));
    auto xy = src.Numbers(src.Need(p, "at", at), 2, at + "/at");
    Json position = Vec(xy[0], xy[1], kind->depth);

    std::string face;
    if (kind->faced) {
      if (auto it = p.find("face"); it != p.end()) {
        if (!it->is_string() || (*it != "left" && *it != "right"))
          src.Fail(at + "/face", "expected \"left\" or \"right\"");
        face = it->get<std::string>();
      } else if (kind->piece) {
        src.Fail(at, "needs \"face\": the side the hero clings to");
      }
    }

    Json entry;
    if (kind->piece) {
      auto wh = src.Numbers(src.Need(p, "size", at), 2, at + "/size");
      if (wh[0] <= 0 || wh[1] <= 0) src.Fail(at + "/size", "width and height must be positive");
      std::string piece = kind->piece;
      if (kind->faced) piece += face == "right" ? "FacingRight" : "FacingLeft";
      entry = Expand(src, piece, pieceName, std::move(position), Vec(wh[0], wh[1], kSurfaceDepth),
                     material(kind->material));
    } else {
      entry["template"] = kind->templ;
      entry["name"] = pieceName;
      entry["position"] = std::move(position);
      // Facing follows the sign of the z scale: +1 looks towards +x.
      if (face == "left") entry["scale"] = Json::array({1, 1, -1});
    }
    if (kind->group == Group::Hero) {
      if (!hero.empty()) src.Fail(at, "a room has one hero; '" + hero + "' is already placed");
      hero = pieceName;
    }
    groups[kind->group].push_back(std::move(entry));
  }
  if (hero.empty()) src.Fail("/pieces", "needs a hero: {\"hero\": \"HeroRig\", \"at\": [x, y]}");

  Json director = {{"$type", "MapView"},
                   {"_cameraAnchorBottomTrans", {{"ref", "CameraAnchorBottom"}}},
                   {"_cameraAnchorTopTrans", {{"ref", "CameraAnchorTop"}}},
                   {"_cameraAnchorMinTrans", {{"ref", "CameraAnchorMin"}}},
                   {"_player", {{"ref", hero + "/Player"}}},
                   {"bg", {{"ref", "Backdrop"}}}};
  if (tutorial) director["isTutorial"] = true;
  groups[Group::Director].push_back(
      Json{{"name", "MapView"}, {"components", Json::array({std::move(director)})}});

  Json children = Json::array();
  children.push_back(Expand(src, "Backdrop", "Backdrop",
                            Vec(0, (backBottom + backTop) / 2, kBackdropDepth),
                            Vec(width + 2 * kBackdropMargin, backTop - backBottom, 0.2),
                            material("Backdrop")));
  for (Json& w : walls) children.push_back(std::move(w));
  for (auto& [group, list] : groups)
    for (Json& e : list) children.push_back(std::move(e));
  return Json{{"name", name}, {"children", std::move(children)}};
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The compiled text of one source; throws SourceError.
std::string CompileFile(const fs::path& sourceFile, const fs::path& content, std::string& roomFile) {
  roomFile = sourceFile.stem().string() + ".json";
  Source src(sourceFile.string(), content);
  Json s;
  try {
    s = Json::parse(Read(sourceFile));
  } catch (const Json::parse_error& e) {
    throw SourceError(sourceFile.string() + ": " + e.what());
  }
  return Compile(s, src, roomFile).dump(1) + "\n";
}

int Main(int argc, char** argv) {
  bool check = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--check") {
    check = true;
    args.erase(args.begin());
  }
  if (args.size() != 1) {
    std::fputs("usage: roomc [--check] CONTENT_DIR\n", stderr);
    return 2;
  }
  const fs::path content = args[0];
  const fs::path levels = content / "Levels";
  const fs::path sources = levels / "Sources";
  if (!fs::is_directory(sources)) {
    std::fprintf(stderr, "roomc: no room sources at %s\n", sources.string().c_str());
    return 2;
  }

  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(sources))
    if (e.is_regular_file() && e.path().extension() == ".room") files.push_back(e.path());
  std::sort(files.begin(), files.end());

  int problems = 0;
  std::vector<std::string> compiled;
  for (const fs::path& f : files) {
    std::string roomFile;
    std::string text;
    try {
      text = CompileFile(f, content, roomFile);
    } catch (const SourceError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      ++problems;
      compiled.push_back(roomFile);
      continue;
    }
    compiled.push_back(roomFile);
    const fs::path out = levels / roomFile;
    if (check) {
      if (!fs::exists(out) || Read(out) != text) {
        std::fprintf(stderr, "%s: differs from its source %s; rerun roomc\n",
                     out.string().c_str(), f.filename().string().c_str());
        ++problems;
      }
    } else {
      std::ofstream(out, std::ios::binary) << text;
    }
  }
  // Every room the loader reads comes from a source, so none is edited by hand.
  for (const auto& e : fs::directory_iterator(levels)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string room = e.path().filename().string();
    if (std::find(compiled.begin(), compiled.end(), room) == compiled.end()) {
      std::fprintf(stderr, "%s: has no source under Levels/Sources\n", e.path().string().c_str());
      ++problems;
    }
  }
  return problems ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roomc: %s\n", e.what());
    return 2;
  }
}
