// roomc: compiles the room sources (content/Levels/Sources/*.room) into the room templates
// the level loader reads (content/Levels/<name>.json).
//
//   roomc CONTENT_DIR            rewrite every compiled room from its source (Levels, and the
//                                Christmas rooms of LevelsXmas)
//   roomc --check CONTENT_DIR    exit 1 when a compiled room differs from its source, or a
//                                room has no source
//
// A source names the room's palette, its frame (the walls, the ceiling and the backdrop are
// built from its width and height), the camera anchors and a list of pieces, one object per
// piece: {"ledge": "Ledge1", "at": [x, y], "size": [w, h]}. Surfaces are expanded from the
// piece templates under content/Pieces (their references re-rooted under the piece's name,
// their materials taken from the palette); the hero, the foes and the props stay template
// entries, with overrides where a room sets more than placement (a switch's gates, the box
// stacked on a box, the face a gate is clung to).
// docs/content/levels.md shows a whole room.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kPlayDepth = -6.9;
constexpr double kSurfaceDepth = 3.0;  // every surface is a 3-unit deep box
constexpr double kWallThickness = 1.0;
constexpr double kFloorThickness = 1.2;  // the frame's walls reach this far below the floor
                                         // line (y = 0) and above the ceiling
constexpr double kBackdropDepth = -3.0;  // behind the play plane, seen by the camera
constexpr double kBackdropMargin = 1.0;  // the backdrop overlaps each wall by this much
constexpr double kBackdropThickness = 0.2;

// Output groups, in the order the room lists them: surfaces are made before what stands on
// them, and the level director last, once everything it refers to exists.
enum class Group { Floor, Ceiling, Surface, Anchor, Hero, Foe, Prop, Lesson, Director };

// What "face" means for a kind of piece.
enum class Face {
  None,   // takes no "face"
  Turn,   // optional: "left" turns a foe round (z scale −1)
  Cling,  // needed: the side the hero clings to
};

// A key naming other pieces of the room, compiled into a reference field of the copy (set
// through overrides once every piece is placed, since the named ones may come later).
struct Link {
  const char* key;        // the source key
  bool many;              // a list of names (else one name)
  const char* kind;       // the kind each named piece must be
  const char* component;  // the field set on the copy: component ...
  const char* field;      // ... and field
  bool self;              // the list starts with the piece itself
};

// A switch turns its own lever and every gate it names.
const Link kGates = {"gates", true, "gate", "GateSwitchView", "anims", true};
// Kicking a box sets the box stacked on it falling.
const Link kAbove = {"above", false, "box", "BoxView", "boxAbove", false};

// One row per kind of piece a source may place.
struct Kind {
  const char* key;  // the source key that names the piece
  Group group;
  const char* piece;     // expanded from Pieces/<piece> (a surface) ...
  const char* templ;     // ... or kept as a template entry
  const char* material;  // the palette part its meshes wear
  double depth;          // z of the piece
  bool sized;            // takes "size": [w, h]
  Face face;             // takes "face": "left" | "right"
  const Link* link = nullptr;  // names other pieces of the room
  // A boss: its controller's type, whose stations the piece's "stations" place.
  const char* boss = nullptr;
  // The controller's object below the template root ("" the root itself).
  const char* bossPath = "";
  // Stealth pieces: the keys beyond placement each takes (see StealthOverrides).
  std::initializer_list<const char*> extra = {};
};

// The Christmas rooms (LevelsXmas) place their own hero, foes and candies, each with a score:
// the kind's template there, and the component (at a child path of the copy) the score goes to.
struct XmasKind {
  const char* key;
  const char* templ;
  const char* path;
  const char* component;
};

const XmasKind kXmasKinds[] = {
    {"hero", "Xmas/HeroXmas", "Player", "PlayerXmasController"},
    {"sword", "Xmas/EnemySwordXmas", "", "EnemyXmasController"},
    {"axe", "Xmas/EnemyAxeXmas", "", "ThrowXmasEnemyController"},
    {"bomb", "Xmas/EnemyBombXmas", "", "ThrowXmasEnemyController"},
    {"candy", "Xmas/Candy", "", "CandyView"},
};


const Kind kKinds[] = {
    {"floor", Group::Floor, "Floor", nullptr, "Floor", kPlayDepth, true, Face::None},
    {"ledge", Group::Surface, "Ledge", nullptr, "Ledge", kPlayDepth, true, Face::None},
    // A ledge in the ceiling's colours; clung to underneath, stood on on top like any ledge.
    {"overhang", Group::Surface, "Ledge", nullptr, "Ceiling", kPlayDepth, true, Face::None},
    // "face" is the side the hero clings to.
    {"pillar", Group::Surface, "Pillar", nullptr, "Ledge", kPlayDepth, true, Face::Cling},
    {"hero", Group::Hero, nullptr, "Player/Hero", nullptr, 0.0, false, Face::None},
    // A duel opponent (duel rooms only), aiming at the room's hero; "face": "left" for one
    // clinging to the left wall.
    {"bot", Group::Foe, nullptr, "Player/Bot", nullptr, 0.0, false, Face::Turn},
    {"enemy", Group::Foe, nullptr, "Enemies/Enemy", nullptr, kPlayDepth, false, Face::Turn},
    {"sword", Group::Foe, nullptr, "Enemies/EnemySword", nullptr, kPlayDepth, false, Face::Turn},
    // A shield bearer patrols 1.5 either side of where it stands (its template's markers).
    {"shield", Group::Foe, nullptr, "Enemies/EnemyShield", nullptr, kPlayDepth, false, Face::Turn},
    {"axe", Group::Foe, nullptr, "Enemies/EnemyAxe", nullptr, kPlayDepth, false, Face::Turn},
    {"bomb", Group::Foe, nullptr, "Enemies/EnemyBomb", nullptr, kPlayDepth, false, Face::Turn},
    // An axe thrower hiding behind its barrel, which holds it up until it bursts.
    {"barrel", Group::Foe, nullptr, "Enemies/EnemyAxeBarrel", nullptr, kPlayDepth, false, Face::Turn},
    // Props stand at their template's origin (a box's centre, a weight's block, the foot of a
    // pile, a rock, spikes, a trap, a switch or a gate).
    {"box", Group::Prop, nullptr, "Props/Box", nullptr, kPlayDepth, false, Face::None, &kAbove},
    {"weight", Group::Prop, nullptr, "Props/HangingWeight", nullptr, kPlayDepth, false, Face::None},
    {"logs", Group::Prop, nullptr, "Props/LogPile", nullptr, kPlayDepth, false, Face::None},
    {"rock", Group::Prop, nullptr, "Props/Rock", nullptr, kPlayDepth, false, Face::None},
    {"spikes", Group::Prop, nullptr, "Props/Spikes", nullptr, kPlayDepth, false, Face::None},
    {"lightning", Group::Prop, nullptr, "Props/LightningTrap", nullptr, kPlayDepth, false, Face::None},
    // A rope shot at the switch turns its lever and opens (or closes) every gate it names.
    {"switch", Group::Prop, nullptr, "Props/GateSwitch", nullptr, kPlayDepth, false, Face::None,
     &kGates},
    // A door 3 tall from its foot, lifted while its switch is off; a wall on one face.
    {"gate", Group::Prop, nullptr, "Props/Gate", nullptr, kPlayDepth, false, Face::Cling},
    // A boss starts where it stands (its template's Station0) and jumps to "stations": [[x, y],
    // [x, y]] after its first and second hit.
    {"boss", Group::Foe, nullptr, "Bosses/Boss", nullptr, kPlayDepth, false, Face::Turn, nullptr,
     "BossController"},
    // The goblin stands on its board, which the template's root carries.
    {"goblin", Group::Foe, nullptr, "Bosses/BossGolbin", nullptr, kPlayDepth, false, Face::Turn,
     nullptr, "BossGolbin", "Board/Goblin"},
    {"octopus", Group::Foe, nullptr, "Bosses/BossOctopus", nullptr, kPlayDepth, false, Face::Turn,
     nullptr, "BossOctopus"},
    {"venom", Group::Foe, nullptr, "Bosses/BossVenom", nullptr, kPlayDepth, false, Face::Turn,
     nullptr, "BossVenom"},
    // A Christmas room's candy: its score is the hero's when it flies through.
    {"candy", Group::Prop, nullptr, "Xmas/Candy", nullptr, kPlayDepth, false, Face::None},
    // Stealth rooms. A guard walks between the world x of "patrol": [left, right] at "speed"
    // (0 or none: it stands); the boss names in "runsTo" the hideout it runs into; a camera's
    // head sweeps between the two angles of "sweep" (below the horizontal); a platform travels
    // from "at" to "to" at "speed"; the alarm holds the room's main alert light.
    {"guard", Group::Foe, nullptr, "Stealth/Guard", nullptr, kPlayDepth, false, Face::Turn,
     nullptr, nullptr, "", {"patrol", "speed"}},
    {"stealthboss", Group::Foe, nullptr, "Stealth/StealthBoss", nullptr, kPlayDepth, false,
     Face::Turn, nullptr, nullptr, "", {"runsTo"}},
    {"hideout", Group::Prop, nullptr, "Stealth/Hideout", nullptr, -3.3, false, Face::None},
    {"camera", Group::Prop, nullptr, "Stealth/SecurityCamera", nullptr, kPlayDepth, false,
     Face::Turn, nullptr, nullptr, "", {"sweep"}},
    {"platform", Group::Prop, nullptr, "Stealth/Platform", nullptr, kPlayDepth, false, Face::None,
     nullptr, nullptr, "", {"to", "speed"}},
    {"alarm", Group::Prop, nullptr, "Stealth/Alarm", nullptr, kPlayDepth, false, Face::None},
};

// The platform template's size: its far end is given in its own (scaled) space.
constexpr double kPlatformSize[2] = {2.4, 0.5};

// A boss's stations after its start: one per hit it survives.
constexpr size_t kBossStations = 2;

// A source error: the file and the JSON pointer of the value at fault.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Source {
 public:
  Source(std::string file, fs::path content)
      : file_(std::move(file)), content_(std::move(content)) {}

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

struct Frame {
  double width, height;
  double backBottom, backTop;
};

Frame ReadFrame(const Json& s, const Source& src) {
  const Json& frame = src.Need(s, "frame", "");
  if (!frame.is_object()) src.Fail("/frame", "expected an object");
  src.OnlyKeys(frame, {"width", "height", "backdrop"}, "/frame");
  Frame f;
  f.width = src.Number(src.Need(frame, "width", "/frame"), "/frame/width");
  f.height = src.Number(src.Need(frame, "height", "/frame"), "/frame/height");
  if (f.width <= 0 || f.height <= 0) src.Fail("/frame", "width and height must be positive");
  f.backBottom = -kFloorThickness;
  f.backTop = f.height + kFloorThickness;
  if (auto it = frame.find("backdrop"); it != frame.end()) {
    auto b = src.Numbers(*it, 2, "/frame/backdrop");
    if (b[0] >= b[1]) src.Fail("/frame/backdrop", "expected [bottom, top]");
    f.backBottom = b[0];
    f.backTop = b[1];
  }
  return f;
}

// The three anchor heights: min, bottom, top.
std::vector<double> ReadCamera(const Json& s, const Source& src) {
  const Json& camera = src.Need(s, "camera", "");
  if (!camera.is_object()) src.Fail("/camera", "expected an object");
  src.OnlyKeys(camera, {"min", "bottom", "top"}, "/camera");
  std::vector<double> h;
  for (const char* key : {"min", "bottom", "top"})
    h.push_back(src.Number(src.Need(camera, key, "/camera"), std::string("/camera/") + key));
  // The follow curve divides by bottom − min.
  if (!(h[0] < h[1] && h[1] <= h[2])) src.Fail("/camera", "needs min < bottom <= top");
  return h;
}

// The room being compiled: its entries by output group, and the names taken so far.
class Room {
 public:
  Room(const Source& src, std::string palette, bool xmas)
      : src_(src), palette_(std::move(palette)), xmas_(xmas) {}

  std::string Material(const char* part) const { return "Levels/Materials/" + palette_ + part; }

  void Add(Group g, Json entry) { groups_[g].push_back(std::move(entry)); }

  void BuildFrame(const Frame& f, const std::vector<double>& anchors) {
    const double bottom = -kFloorThickness, top = f.height + kFloorThickness;
    const double wallX = f.width / 2 + kWallThickness / 2;
    backdrop_ =
        Expand(src_, "Backdrop", "Backdrop", Vec(0, (f.backBottom + f.backTop) / 2, kBackdropDepth),
               Vec(f.width + 2 * kBackdropMargin, f.backTop - f.backBottom, kBackdropThickness),
               Material("Backdrop"));
    for (auto [name, x] : {std::pair{"WallLeft", -wallX}, std::pair{"WallRight", wallX}})
      walls_.push_back(Expand(src_, name, name, Vec(x, (bottom + top) / 2, kPlayDepth),
                              Vec(kWallThickness, top - bottom, kSurfaceDepth), Material("Wall")));
    Add(Group::Ceiling,
        Expand(src_, "Ceiling", "Ceiling", Vec(0, f.height + kFloorThickness / 2, kPlayDepth),
               Vec(f.width, kFloorThickness, kSurfaceDepth), Material("Ceiling")));
    const char* names[] = {"CameraAnchorMin", "CameraAnchorBottom", "CameraAnchorTop"};
    for (int i = 0; i < 3; ++i)
      Add(Group::Anchor, Json{{"name", names[i]}, {"position", Vec(0, anchors[i], kPlayDepth)}});
    for (const char* n : {"Backdrop", "WallLeft", "WallRight", "Ceiling"}) names_[n] = "/frame";
    for (const char* n : names) names_[n] = "/camera";
    names_["MapView"] = "";
  }

  void Place(const Json& p, const std::string& at) {
    if (!p.is_object()) src_.Fail(at, "expected a piece object");
    const Kind& kind = KindOf(p, at);
    const XmasKind* xmasKind = nullptr;
    for (const XmasKind& k : kXmasKinds)
      if (std::string(k.key) == kind.key) xmasKind = &k;
    if (xmas_ && (kind.group == Group::Hero || kind.group == Group::Foe) && !xmasKind)
      src_.Fail(at, std::string("a Christmas room has no ") + kind.key);
    if (!xmas_ && std::string(kind.key) == "candy")
      src_.Fail(at, "only a Christmas room (LevelsXmas) has candies");
    std::vector<const char*> keys = {kind.key, "at"};
    if (kind.sized) keys.push_back("size");
    if (kind.face != Face::None) keys.push_back("face");
    if (kind.link) keys.push_back(kind.link->key);
    if (kind.boss) keys.push_back("stations");
    if (xmas_ && xmasKind) keys.push_back("score");
    for (const char* k : kind.extra) keys.push_back(k);
    for (auto it = p.begin(); it != p.end(); ++it)
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) ==
          keys.end())
        src_.Fail(at + "/" + it.key(), "unknown key");

    const std::string nameAt = at + "/" + kind.key;
    const std::string name = src_.Text(p[kind.key], nameAt);
    if (name.find('/') != std::string::npos) src_.Fail(nameAt, "a name cannot hold '/'");
    if (auto [it, fresh] = names_.emplace(name, at); !fresh)
      src_.Fail(nameAt, "the name '" + name + "' is already used at " +
                            (it->second.empty() ? "/" : it->second));
    auto xy = src_.Numbers(src_.Need(p, "at", at), 2, at + "/at");
    Json position = Vec(xy[0], xy[1], kind.depth);

    std::string face;
    if (auto it = p.find("face"); it != p.end()) {
      if (!it->is_string() || (*it != "left" && *it != "right"))
        src_.Fail(at + "/face", "expected \"left\" or \"right\"");
      face = it->get<std::string>();
    } else if (kind.face == Face::Cling) {
      src_.Fail(at, "needs \"face\": the side the hero clings to");
    }

    Json entry;
    if (kind.piece) {
      auto wh = src_.Numbers(src_.Need(p, "size", at), 2, at + "/size");
      if (wh[0] <= 0 || wh[1] <= 0) src_.Fail(at + "/size", "width and height must be positive");
      std::string piece = kind.piece;
      if (kind.face == Face::Cling) piece += face == "right" ? "FacingRight" : "FacingLeft";
      entry = Expand(src_, piece, name, std::move(position), Vec(wh[0], wh[1], kSurfaceDepth),
                     Material(kind.material));
    } else {
      entry["template"] = xmas_ && xmasKind ? xmasKind->templ : kind.templ;
      entry["name"] = name;
      entry["position"] = std::move(position);
      // Facing follows the sign of the z scale: +1 looks towards +x. A fighter's rig holds
      // the fighter beside its probe: only the fighter turns.
      const bool fighter = std::string(kind.key) == "bot";
      if (kind.face == Face::Turn && face == "left") {
        if (fighter)
          entry["overrides"]["Player"]["scale"] = Json::array({1, 1, -1});
        else
          entry["scale"] = Json::array({1, 1, -1});
      }
      if (fighter) bots_.push_back(name);
      // The door is clung to on its left face unless the room says otherwise.
      if (kind.face == Face::Cling && face == "right")
        entry["overrides"] = {{"Door", {{"components", {{"ReferenceENV", {{"envType", "WALL_LEFT"}}}}}}},
                              {"Door/Line", {{"position", Vec(0.5, 0, 0)}}}};
      if (kind.boss) PlaceStations(p, at, kind, name, entry);
      if (auto it = p.find("score"); it != p.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000)
          src_.Fail(at + "/score", "expected a whole number from 0 to 1000000");
        entry["overrides"] = Json{
            {xmasKind->path, {{"components", {{xmasKind->component, {{"score", it->get<int>()}}}}}}}};
      }
    }
    if (kind.extra.size() || std::string(kind.key) == "camera")
      StealthOverrides(kind, p, at, xy, face, entry);
    if (kind.group == Group::Hero) {
      if (!hero_.empty()) src_.Fail(at, "a room has one hero; '" + hero_ + "' is already placed");
      hero_ = name;
    }
    kinds_[name] = kind.key;
    // A box's "above" is optional; a switch needs its gates.
    if (kind.link && (kind.link->many || p.contains(kind.link->key)))
      links_.push_back({kind.link, ReadNames(p, *kind.link, at), kind.group,
                        groups_[kind.group].size()});
    Add(kind.group, std::move(entry));
  }

  // A stealth piece's settings, as overrides of its template.
  void StealthOverrides(const Kind& kind, const Json& p, const std::string& at,
                        const std::vector<double>& xy, const std::string& face, Json& entry) {
    const std::string key = kind.key;
    const double facing = face == "left" ? -1 : 1;
    auto speed = [&]() {
      double v = 0;
      if (auto it = p.find("speed"); it != p.end()) v = src_.Number(*it, at + "/speed");
      if (v < 0) src_.Fail(at + "/speed", "a speed cannot be negative");
      return v;
    };
    Json ov = Json::object();
    if (key == "guard") {
      const double v = speed();
      ov[""] = {{"components", {{"StealthEnemy", {{"velocity", Tidy(v)}}}}}};
      if (auto it = p.find("patrol"); it != p.end()) {
        auto lr = src_.Numbers(*it, 2, at + "/patrol");
        if (lr[0] > xy[0] || xy[0] > lr[1])
          src_.Fail(at + "/patrol", "expected [left, right] around the guard's x");
        // The guard's own z runs along world x, mirrored when it faces left.
        ov["LeftLimit"] = {{"position", Vec(0, 0, (lr[0] - xy[0]) * facing)}};
        ov["RightLimit"] = {{"position", Vec(0, 0, (lr[1] - xy[0]) * facing)}};
      } else if (v > 0) {
        src_.Fail(at, "a guard with a speed needs \"patrol\": [left, right]");
      }
    } else if (key == "stealthboss") {
      const std::string hideout = src_.Text(src_.Need(p, "runsTo", at), at + "/runsTo");
      bosses_.push_back({hideout, at + "/runsTo"});
      ov[""] = {{"components", {{"StealthBoss", {{"animHideOut", {{"ref", hideout}}}}}}}};
    } else if (key == "camera") {
      // A camera looks the way it faces: turned round, not mirrored.
      entry.erase("scale");
      if (face == "left") entry["rotation"] = Json::array({0, -90, 0});
      if (auto it = p.find("sweep"); it != p.end()) {
        auto mm = src_.Numbers(*it, 2, at + "/sweep");
        ov[""] = {{"components",
                   {{"CameraView", {{"rotateMin", Tidy(mm[0])}, {"rotateMax", Tidy(mm[1])}}}}}};
      }
    } else if (key == "platform") {
      auto to = src_.Numbers(src_.Need(p, "to", at), 2, at + "/to");
      const double v = speed();
      ov[""] = {{"components", {{"MoverPlatform", {{"velocity", Tidy(v)}}}}}};
      ov["Max"] = {{"position", Vec((to[0] - xy[0]) / kPlatformSize[0],
                                    (to[1] - xy[1]) / kPlatformSize[1], 0)}};
    }
    if (!ov.empty()) entry["overrides"] = std::move(ov);
  }

  // Every boss's hideout is a hideout of the room.
  void LinkHideouts() {
    for (const auto& [name, pointer] : bosses_) {
      auto it = kinds_.find(name);
      if (it == kinds_.end()) src_.Fail(pointer, "no hideout named '" + name + "' in the room");
      if (it->second != std::string("hideout"))
        src_.Fail(pointer, "'" + name + "' is not a hideout");
    }
  }

  // Sets each linking piece's field to the pieces it names, which may come later in the source.
  void LinkPieces() {
    for (const Pending& pending : links_) {
      const Link& link = *pending.link;
      Json& entry = groups_[pending.group][pending.index];
      Json refs = Json::array();
      if (link.self) refs.push_back({{"ref", entry["name"]}});
      for (const auto& [name, pointer] : pending.names) {
        auto it = kinds_.find(name);
        if (it == kinds_.end())
          src_.Fail(pointer, std::string("no ") + link.kind + " named '" + name + "' in the room");
        if (it->second != link.kind)
          src_.Fail(pointer, "'" + name + "' is not a " + link.kind + " (it is placed as \"" +
                                 it->second + "\")");
        if (name == entry["name"]) src_.Fail(pointer, "a piece cannot name itself");
        refs.push_back({{"ref", name}});
      }
      Json value = link.many ? refs : refs.back();
      entry["overrides"] = {
          {"", {{"components", {{link.component, {{link.field, std::move(value)}}}}}}}};
    }
  }

  // The boss's stations as room markers on the play plane, named after it, and its station
  // list pointing at its own start and at them.
  void PlaceStations(const Json& p, const std::string& at, const Kind& kind, const std::string& name,
                     Json& entry) {
    const Json& list = src_.Need(p, "stations", at);
    if (!list.is_array() || list.size() != kBossStations)
      src_.Fail(at + "/stations", "expected " + std::to_string(kBossStations) +
                                      " stations: [[x, y], [x, y]]");
    Json refs = Json::array({Json{{"ref", name + "/Station0"}}});
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string pointer = at + "/stations/" + std::to_string(i);
      auto xy = src_.Numbers(list[i], 2, pointer);
      const std::string station = name + "Station" + std::to_string(i + 1);
      if (auto [it, fresh] = names_.emplace(station, pointer); !fresh)
        src_.Fail(pointer, "the station name '" + station + "' is already used at " +
                               (it->second.empty() ? "/" : it->second));
      Add(Group::Anchor, Json{{"name", station}, {"position", Vec(xy[0], xy[1], kPlayDepth)}});
      refs.push_back(Json{{"ref", station}});
    }
    entry["overrides"] =
        Json{{kind.bossPath, {{"components", {{kind.boss, {{"posOfBoss", refs}}}}}}}};
  }

  // The level director, last: everything it refers to exists by then.
  void AddDirector(bool tutorial, bool pvp) {
    if (hero_.empty())
      src_.Fail("/pieces", "needs a hero: {\"hero\": \"HeroRig\", \"at\": [x, y]}");
    if (pvp && bots_.size() < 2)
      src_.Fail("/pieces", "a duel room needs two bots: {\"bot\": \"Bot1\", \"at\": [x, y]}");
    if (!pvp && !bots_.empty()) src_.Fail("/pieces", "bots fight in duel rooms only (\"pvp\": true)");
    // The duel's hero wears its hit-point bar and name; each bot aims at it.
    if (pvp)
      for (Json& e : groups_[Group::Hero]) e["template"] = "Player/HeroPvp";
    for (Json& e : groups_[Group::Foe])
      if (e.value("template", "") == "Player/Bot")
        e["overrides"]["Player"]["components"]["BotPvp"]["player"] = {{"ref", hero_ + "/Player"}};
    Json director = {{"$type", "MapView"},
                     {"_cameraAnchorBottomTrans", {{"ref", "CameraAnchorBottom"}}},
                     {"_cameraAnchorTopTrans", {{"ref", "CameraAnchorTop"}}},
                     {"_cameraAnchorMinTrans", {{"ref", "CameraAnchorMin"}}},
                     {"_player", {{"ref", hero_ + "/Player"}}},
                     {"bg", {{"ref", "Backdrop"}}}};
    if (tutorial) director["isTutorial"] = true;
    if (pvp) director["isPVP"] = true;
    Add(Group::Director,
        Json{{"name", "MapView"}, {"components", Json::array({std::move(director)})}});
    // The duel's scheduler lives with its room.
    if (pvp)
      Add(Group::Director,
          Json{{"name", "PvpMachine"}, {"components", Json::array({{{"$type", "PvpMachine"}}})}});
  }

  Json Children() {
    Json children = Json::array({std::move(backdrop_)});
    for (Json& w : walls_) children.push_back(std::move(w));
    for (auto& [group, list] : groups_)
      for (Json& e : list) children.push_back(std::move(e));
    return children;
  }

 private:
  const Kind& KindOf(const Json& p, const std::string& at) const {
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (p.contains(k.key)) {
        if (kind)
          src_.Fail(at, std::string("one piece cannot be both a ") + kind->key + " and a " + k.key);
        kind = &k;
      }
    if (!kind) {
      std::string known;
      for (const Kind& k : kKinds) known += std::string(known.empty() ? "" : ", ") + k.key;
      src_.Fail(at, "names no kind of piece (one of " + known + ")");
    }
    return *kind;
  }

  // A piece waiting for the pieces it names: the names with where each was given, its entry.
  struct Pending {
    const Link* link;
    std::vector<std::pair<std::string, std::string>> names;
    Group group;
    size_t index;
  };

  std::vector<std::pair<std::string, std::string>> ReadNames(const Json& p, const Link& link,
                                                             const std::string& at) {
    const std::string keyAt = at + "/" + link.key;
    const Json& names = src_.Need(p, link.key, at);
    std::vector<std::pair<std::string, std::string>> out;
    if (!link.many) {
      out.emplace_back(src_.Text(names, keyAt), keyAt);
      return out;
    }
    if (!names.is_array() || names.empty())
      src_.Fail(keyAt, std::string("expected the names of one or more ") + link.kind + "s");
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string pointer = keyAt + "/" + std::to_string(i);
      out.emplace_back(src_.Text(names[i], pointer), pointer);
    }
    return out;
  }

  const Source& src_;
  std::string palette_;
  bool xmas_;
  Json backdrop_;
  std::vector<Json> walls_;
  std::map<Group, std::vector<Json>> groups_;  // in Group order
  std::map<std::string, std::string> names_;   // name → where it was given
  std::map<std::string, std::string> kinds_;   // a placed piece's name → its kind
  std::vector<Pending> links_;
  std::vector<std::pair<std::string, std::string>> bosses_;  // hideout name, where given
  std::string hero_;
  std::vector<std::string> bots_;
};

Json Compile(const Json& s, const Source& src, const std::string& roomFile, bool xmas) {
  if (!s.is_object()) src.Fail("", "a room source is an object");
  src.OnlyKeys(s, {"name", "palette", "tutorial", "lesson", "pvp", "frame", "camera", "pieces"},
               "");
  const std::string name = src.Text(src.Need(s, "name", ""), "/name");
  if (name + ".json" != roomFile)
    src.Fail("/name", "the room '" + name + "' must be compiled from '" + name + ".room'");
  bool tutorial = false;
  if (auto it = s.find("tutorial"); it != s.end()) {
    if (!it->is_boolean()) src.Fail("/tutorial", "expected true or false");
    tutorial = it->get<bool>();
  }
  bool pvp = false;
  if (auto it = s.find("pvp"); it != s.end()) {
    if (!it->is_boolean()) src.Fail("/pvp", "expected true or false");
    pvp = it->get<bool>();
  }

  if (xmas && tutorial) src.Fail("/tutorial", "a Christmas room is no tutorial");
  Room room(src, src.Text(src.Need(s, "palette", ""), "/palette"), xmas);
  const Frame frame = ReadFrame(s, src);
  room.BuildFrame(frame, ReadCamera(s, src));
  const Json& pieces = src.Need(s, "pieces", "");
  if (!pieces.is_array()) src.Fail("/pieces", "expected an array of pieces");
  for (size_t i = 0; i < pieces.size(); ++i) room.Place(pieces[i], "/pieces/" + std::to_string(i));
  room.LinkPieces();
  room.LinkHideouts();
  if (auto it = s.find("lesson"); it != s.end()) {
    // The tutorial's lesson: its overlay, marks and demonstration, placed with the room.
    if (!tutorial) src.Fail("/lesson", "only a tutorial room has a lesson");
    room.Add(Group::Lesson, Json{{"template", src.Text(*it, "/lesson")}, {"name", "Lesson"}});
  }
  room.AddDirector(tutorial, pvp);
  return Json{{"name", name}, {"children", room.Children()}};
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The compiled text of one source; throws SourceError.
std::string CompileFile(const fs::path& sourceFile, const fs::path& content, bool xmas,
                        std::string& roomFile) {
  roomFile = sourceFile.stem().string() + ".json";
  Source src(sourceFile.string(), content);
  Json s;
  try {
    s = Json::parse(Read(sourceFile));
  } catch (const Json::parse_error& e) {
    throw SourceError(sourceFile.string() + ": " + e.what());
  }
  return Compile(s, src, roomFile, xmas).dump(1) + "\n";
}

// Compiles (or checks) one folder of rooms: `folder`/Sources/*.room into `folder`/*.json.
int CompileFolder(const fs::path& content, const char* folder, bool xmas, bool check) {
  const fs::path levels = content / folder;
  const fs::path sources = levels / "Sources";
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
      text = CompileFile(f, content, xmas, roomFile);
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
        std::fprintf(stderr, "%s: differs from its source %s; rerun roomc\n", out.string().c_str(),
                     f.filename().string().c_str());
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
      std::fprintf(stderr, "%s: has no source under %s/Sources\n", e.path().string().c_str(),
                   folder);
      ++problems;
    }
  }
  return problems;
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
  const fs::path sources = content / "Levels" / "Sources";
  if (!fs::is_directory(sources)) {
    std::fprintf(stderr, "roomc: no room sources at %s\n", sources.string().c_str());
    return 2;
  }
  int problems = CompileFolder(content, "Levels", false, check);
  // The Christmas rooms, where the content has them.
  if (fs::is_directory(content / "LevelsXmas" / "Sources"))
    problems += CompileFolder(content, "LevelsXmas", true, check);
  // The stealth rooms, likewise.
  if (fs::is_directory(content / "LevelStealth" / "Sources"))
    problems += CompileFolder(content, "LevelStealth", false, check);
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
