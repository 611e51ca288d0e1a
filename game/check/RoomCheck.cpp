#include "check/RoomCheck.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "foundation/CONFIG.h"
#include "scene/Resources.h"
#include "view/MapView.h"

namespace Vantor::Check {

using nlohmann::json;

std::string Problem::ToString() const {
  return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
}

namespace {

// Placements are written to a few decimals; closer than this counts as touching.
constexpr float kEps = 1e-3f;
// A foe's feet and the hero's start may sit this far off their floor line.
constexpr float kStandSlack = 0.05f;
constexpr int kMaxTemplateDepth = 8;
// The home screen's look at the room before PLAY, at the reference 540×960: the shipped play
// scene's main camera (40° high, 18 units in front of the play plane, on the rig the level
// director places) and the home screen's header and title, which cover the top 210 pixels.
constexpr float kFieldOfView = 40;
constexpr float kCameraDistance = 18;
constexpr float kHomeBand = 210.0f / 960;
constexpr float kFoeHeight = 1.8f;  // a foe without a body capsule: a soldier's height

struct V2 {
  float x = 0, y = 0;
};

struct Box {
  float minX, minY, maxX, maxY;
};

// One object of the room as the loader would build it, template contents included.
struct Node {
  std::string name;
  std::string pointer;  // the room entry it comes from (a template's insides have no other)
  std::string tag;
  V2 pos, scale{1, 1};
  std::vector<int> children;
  std::vector<const json*> components;
  bool inBody = false;  // a rigid body moves it: not a fixed piece of the room
  std::optional<Box> solid;
  const json* entry = nullptr;  // the room's own entry (none inside a template)
};

// A placement number: finite and within reach of a float (1e300 would not convert).
bool Sane(const json& v) { return v.is_number() && std::fabs(v.get<double>()) < 1e6; }

// A field of the kind expected, else `fallback`: a malformed one is the loader's to report.
template <class T>
T Get(const json& obj, const char* key, T fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return fallback;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return fallback;
  } else {
    if (!Sane(*it)) return fallback;
  }
  return it->get<T>();
}

std::string TypeOf(const json& component) { return Get<std::string>(component, "$type", ""); }

bool HasComponent(const Node& n, std::string_view type) {
  for (const json* c : n.components)
    if (TypeOf(*c) == type) return true;
  return false;
}

class RoomChecker {
 public:
  RoomChecker(std::string file) : file_(std::move(file)) {}

  std::vector<Problem> Run(const json& room) {
    if (!room.is_object()) {
      Report("", "a room is an object");
      return std::move(problems_);
    }
    Walk(room, -1, "", false);

    CheckReferences(room, "");
    for (size_t i = 0; i < nodes_.size(); ++i) MakeSolid(static_cast<int>(i));
    if (!FindFrame()) return std::move(problems_);
    CheckPieces();
    CheckLedges();
    CheckHero();
    CheckFoes();
    CheckBosses();
    CheckDirector();
    CheckHomeBand();
    return std::move(problems_);
  }

 private:
  void Report(const std::string& pointer, std::string message) {
    problems_.push_back({file_, pointer, std::move(message)});
  }

  static std::string Quote(const std::string& s) { return "'" + s + "'"; }
  static std::string Number(float v) {
    std::ostringstream out;
    out << std::setprecision(3) << v;
    return out.str();
  }

  // An [x, y, z] array (or one number for a uniform scale), else `fallback` and a problem
  // (when `report`: a template's own faults are the loader's to report).
  V2 ReadVec(const json& e, const char* key, const std::string& pointer, V2 fallback, bool uniform,
             bool report) {
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    if (uniform && Sane(*it)) return {it->get<float>(), it->get<float>()};
    if (!it->is_array() || it->size() != 3 || !Sane((*it)[0]) || !Sane((*it)[1]) ||
        !Sane((*it)[2])) {
      if (report) Report(pointer + "/" + key, "expected [x, y, z]");
      return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }

  // Builds the node of `e` and its subtree; `inTemplate` entries come from a template file and
  // are reported at the room entry that placed the template.
  int Walk(const json& e, int parent, const std::string& pointer, bool inTemplate, int depth = 0) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_[index].pointer = pointer;
    if (!e.is_object()) {
      if (!inTemplate) Report(pointer, "expected an object entry");
      return index;
    }

    // Templates may place templates; a cycle would never end, so the nesting is bounded.
    const json* templ = nullptr;
    if (auto it = e.find("template"); it != e.end() && depth < kMaxTemplateDepth)
      templ = LoadTemplate(*it, pointer + "/template", !inTemplate);
    V2 pos, scale{1, 1};
    std::string name, tag;
    auto take = [&](const json& from, bool report) {
      name = Get<std::string>(from, "name", name);
      if (auto t = from.find("tag"); t != from.end() && t->is_string()) tag = t->get<std::string>();
      pos = ReadVec(from, "position", pointer, pos, false, report);
      scale = ReadVec(from, "scale", pointer, scale, true, report);
    };
    if (templ) take(*templ, false);
    take(e, !inTemplate);

    Node& n = nodes_[index];
    n.name = name;
    n.tag = tag;
    if (!inTemplate) n.entry = &e;
    const Node* up = parent >= 0 ? &nodes_[parent] : nullptr;
    n.pos = up ? V2{up->pos.x + up->scale.x * pos.x, up->pos.y + up->scale.y * pos.y} : pos;
    n.scale = up ? V2{up->scale.x * scale.x, up->scale.y * scale.y} : scale;
    n.inBody = up && up->inBody;
    if (parent >= 0) nodes_[parent].children.push_back(index);

    auto addComponents = [&](const json& from) {
      auto it = from.find("components");
      if (it == from.end() || !it->is_array()) return;
      for (const json& c : *it) {
        if (!c.is_object()) continue;
        nodes_[index].components.push_back(&c);
        if (TypeOf(c) == "Rigidbody") nodes_[index].inBody = true;
      }
    };
    if (templ) addComponents(*templ);
    addComponents(e);

    // A tutorial lesson's demonstration is a little room of its own far from this one, with
    // its own hero and foes: it is not part of the room.
    std::string demonstration;
    for (const json* c : nodes_[index].components)
      if (TypeOf(*c) == "TutorialController")
        if (auto r = c->find("resetObj"); r != c->end() && r->is_object() && r->contains("ref") &&
                                          (*r)["ref"].is_string())
          demonstration = (*r)["ref"].get<std::string>();
    auto walkChildren = [&](const json& from, bool fromTemplate) {
      auto it = from.find("children");
      if (it == from.end() || !it->is_array()) return;
      for (size_t i = 0; i < it->size(); ++i)
        if (demonstration.empty() || Get<std::string>((*it)[i], "name", "") != demonstration)
          Walk((*it)[i], index, fromTemplate ? pointer : pointer + "/children/" + std::to_string(i),
             fromTemplate, depth + (fromTemplate ? 1 : 0));
    };
    if (templ) walkChildren(*templ, true);
    walkChildren(e, inTemplate);
    return index;
  }

  // The template's JSON; a fault is reported only for the room's own entries (`report`),
  // a template's insides being the template's business.
  const json* LoadTemplate(const json& path, const std::string& pointer, bool report) {
    auto fail = [&](const std::string& why) -> const json* {
      if (report) Report(pointer, why);
      return nullptr;
    };
    if (!path.is_string()) return fail("expected a template path");
    std::string why;
    const std::string p = path.get<std::string>();
    if (!engine::Resources::IsSafePath(p, why))
      return fail("bad template path " + Quote(p) + ": " + why);
    try {
      auto t = engine::Resources::LoadJson(p);
      if (!t) return fail("no template at " + Quote(p));
      if (!t->is_object()) return fail("the template at " + Quote(p) + " is not an object");
      templates_.push_back(t);
      return t.get();
    } catch (const std::exception& ex) {
      return fail(std::string("the template does not load: ") + ex.what());
    }
  }

  // The object a reference names, walking child names from the room's root as the loader does
  // (or from `from`, for a reference inside a template).
  const Node* Resolve(std::string_view path, const Node* from = nullptr) const {
    const Node* at = from ? from : &nodes_.front();
    while (!path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (part.empty()) continue;
      const Node* next = nullptr;
      for (int c : at->children)
        if (nodes_[c].name == part) {
          next = &nodes_[c];
          break;
        }
      if (!next) return nullptr;
      at = next;
    }
    return at;
  }

  bool ResourceExists(const std::string& path) {
    std::string why;
    return engine::Resources::IsSafePath(path, why) && engine::Resources::Exists(path, {".json"});
  }

  // References written in the room itself: objects by path, templates and materials by file.
  void CheckReferences(const json& j, const std::string& pointer) {
    if (j.is_object()) {
      if (j.size() == 1 && j.contains("ref")) {
        const json& r = j["ref"];
        if (!r.is_string())
          Report(pointer + "/ref", "expected an object path");
        else if (!Resolve(r.get<std::string>()))
          Report(pointer + "/ref", "no object " + Quote(r.get<std::string>()) + " in the room");
        return;
      }
      if (TypeOf(j) == "MeshRenderer") {
        if (auto m = j.find("materials"); m != j.end() && m->is_array())
          for (size_t i = 0; i < m->size(); ++i)
            if ((*m)[i].is_string() && !ResourceExists((*m)[i].get<std::string>()))
              Report(pointer + "/materials/" + std::to_string(i),
                     "no material " + Quote((*m)[i].get<std::string>()));
      }
      // A field naming a template asset; an entry's own template was loaded by the walk.
      if (j.size() == 1 && j.contains("template")) {
        const json& t = j["template"];
        if (!t.is_string() || !ResourceExists(t.get<std::string>()))
          Report(pointer + "/template", "no template at " + Quote(t.dump()));
        return;
      }
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "template")
          CheckReferences(it.value(), pointer + "/" + EscapeKey(it.key()));
    } else if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i)
        CheckReferences(j[i], pointer + "/" + std::to_string(i));
    }
  }

  static std::string EscapeKey(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
  }

  // x and y of a component's [x, y, z] field (the loader reports a malformed one).
  static V2 Pair(const json& c, const char* key, V2 fallback) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_array() || it->size() != 3 || !Sane((*it)[0]) || !Sane((*it)[1]))
      return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }

  void MakeSolid(int index) {
    Node& n = nodes_[index];
    if (n.inBody) return;
    for (const json* c : n.components) {
      if (TypeOf(*c) != "BoxCollider" || Get<bool>(*c, "isTrigger", false)) continue;
      const V2 size = Pair(*c, "size", {1, 1}), center = Pair(*c, "center", {0, 0});
      const float cx = n.pos.x + n.scale.x * center.x, cy = n.pos.y + n.scale.y * center.y;
      const float hx = std::fabs(n.scale.x * size.x) / 2, hy = std::fabs(n.scale.y * size.y) / 2;
      n.solid = Box{cx - hx, cy - hy, cx + hx, cy + hy};
      solids_.push_back(index);
      return;
    }
  }

  std::string EnvType(const Node& n) const {
    for (const json* c : n.components)
      if (TypeOf(*c) == "ReferenceENV") return Get<std::string>(*c, "envType", "GROUND");
    return "";
  }

  // The room's frame: the outermost left and right walls; inside them is the room.
  bool FindFrame() {
    for (int i : solids_) {
      const Node& n = nodes_[i];
      if (n.tag != "Wall") continue;
      const std::string env = EnvType(n);
      if (env == "WALL_LEFT" && (left_ < 0 || n.solid->minX < nodes_[left_].solid->minX)) left_ = i;
      if (env == "WALL_RIGHT" && (right_ < 0 || n.solid->maxX > nodes_[right_].solid->maxX))
        right_ = i;
    }
    if (left_ < 0 || right_ < 0 || nodes_[left_].solid->maxX >= nodes_[right_].solid->minX) {
      Report("/children",
             "the room needs a left wall (\"WALL_LEFT\") and a right wall "
             "(\"WALL_RIGHT\") facing each other; nothing else can be checked");
      return false;
    }
    const Box& l = *nodes_[left_].solid;
    const Box& r = *nodes_[right_].solid;
    inside_ = {l.maxX, std::max(l.minY, r.minY), r.minX, std::min(l.maxY, r.maxY)};
    return true;
  }

  bool Inside(const Box& b) const {
    return b.minX >= inside_.minX - kEps && b.maxX <= inside_.maxX + kEps &&
           b.minY >= inside_.minY - kEps && b.maxY <= inside_.maxY + kEps;
  }
  bool Inside(V2 p) const { return Inside(Box{p.x, p.y, p.x, p.y}); }

  static bool Overlap(const Box& a, const Box& b) {
    return std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > kEps &&
           std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY) > kEps;
  }

  // The solid piece whose inside holds `p`, if any.
  const Node* SolidAt(V2 p) const {
    for (int i : solids_) {
      const Box& b = *nodes_[i].solid;
      if (p.x > b.minX + kEps && p.x < b.maxX - kEps && p.y > b.minY + kEps && p.y < b.maxY - kEps)
        return &nodes_[i];
    }
    return nullptr;
  }

  // A "Ground" top under `p` whose line is `drop` below it.
  bool StandsOnFloor(V2 p, float drop) const {
    for (int i : solids_) {
      const Node& n = nodes_[i];
      const Box& b = *n.solid;
      if (n.tag == "Ground" && p.x >= b.minX - kEps && p.x <= b.maxX + kEps &&
          std::fabs(b.maxY - (p.y - drop)) <= kStandSlack)
        return true;
    }
    return false;
  }

  void CheckPieces() {
    for (size_t a = 0; a < solids_.size(); ++a) {
      const Node& n = nodes_[solids_[a]];
      if (solids_[a] != left_ && solids_[a] != right_ && !Inside(*n.solid))
        Report(n.pointer, Quote(n.name) + " reaches outside the walls");
      for (size_t b = 0; b < a; ++b) {
        const Node& m = nodes_[solids_[b]];
        if (Overlap(*n.solid, *m.solid))
          Report(n.pointer, Quote(n.name) + " overlaps " + Quote(m.name) + " (" +
                                (m.pointer.empty() ? "/" : m.pointer) + ")");
      }
    }
  }

  // Length of [from, to] left uncovered by the x spans of the solids touching face y.
  float Uncovered(float from, float to, float y, bool fromBelow, int self) const {
    std::vector<std::pair<float, float>> spans;
    for (int i : solids_) {
      if (i == self) continue;
      const Box& b = *nodes_[i].solid;
      const float face = fromBelow ? b.maxY : b.minY;
      if (std::fabs(face - y) <= kEps) spans.emplace_back(b.minX, b.maxX);
    }
    std::sort(spans.begin(), spans.end());
    float open = 0, at = from;
    for (auto [lo, hi] : spans) {
      if (lo > at) open += std::min(lo, to) - at;
      at = std::max(at, hi);
      if (at >= to) break;
    }
    if (at < to) open += to - at;
    return open;
  }

  // A surface inside the room has two faces to aim at; each needs its own tag, or the hero
  // aiming at the other face is left hovering in the wrong pose. Faces resting on another
  // piece cannot be reached and need none.
  void CheckLedges() {
    for (int i : solids_) {
      const Node& n = nodes_[i];
      const Box& b = *n.solid;
      if (n.tag == "Ground" && b.minY > inside_.minY + kEps &&
          Uncovered(b.minX, b.maxX, b.minY, true, i) > kEps)
        Report(n.pointer, "the ledge " + Quote(n.name) +
                              " has no \"Celing\" underside (build it as a Pieces/Ledge)");
      if (n.tag == "Celing" && b.maxY < inside_.maxY - kEps &&
          Uncovered(b.minX, b.maxX, b.maxY, false, i) > kEps)
        Report(n.pointer, "the overhang " + Quote(n.name) +
                              " has no \"Ground\" top (build it as a Pieces/Ledge)");
    }
  }

  void CheckHero() {
    std::vector<int> heroes;
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (HasComponent(nodes_[i], "PlayerController") ||
          HasComponent(nodes_[i], "PlayerXmasController"))
        heroes.push_back(static_cast<int>(i));
    if (heroes.empty()) {
      Report("/children", "the room has no hero (a \"Player/Hero\" entry)");
      return;
    }
    for (size_t k = 1; k < heroes.size(); ++k)
      Report(nodes_[heroes[k]].pointer, "a second hero; a room has one");
    const Node& hero = nodes_[heroes.front()];
    heroY_ = hero.pos.y;
    if (!Inside(hero.pos)) {
      Report(hero.pointer, "the hero starts outside the walls");
      return;
    }
    if (const Node* in = SolidAt(hero.pos))
      Report(hero.pointer, "the hero starts inside " + Quote(in->name));
    else if (!StandsOnFloor(hero.pos, CONFIG::POS_GROUND))
      Report(hero.pointer, "the hero's start is not on a floor (a \"Ground\" top " +
                               Number(CONFIG::POS_GROUND) + " below it)");
  }

  // The level director's camera follow divides by bottom − min.
  void CheckDirector() {
    const json* director = nullptr;
    std::string at;
    for (const Node& n : nodes_)
      for (const json* c : n.components)
        if (TypeOf(*c) == "MapView") {
          if (director) Report(n.pointer, "a second level director (MapView); a room has one");
          director = c;
          at = n.pointer;
        }
    if (!director) {
      Report("/children", "the room has no level director (a MapView)");
      return;
    }
    // The loader plays "Levels/TutorialRoomN" as a tutorial; its director must say so, or the
    // room ends as a campaign room.
    const bool tutorialRoom =
        std::filesystem::path(file_).stem().string().rfind("TutorialRoom", 0) == 0;
    if (tutorialRoom && !Get<bool>(*director, "isTutorial", false))
      Report(at, "a tutorial room's level director needs \"isTutorial\": true");
    float heights[3];
    const char* fields[] = {"_cameraAnchorMinTrans", "_cameraAnchorBottomTrans",
                            "_cameraAnchorTopTrans"};
    for (int i = 0; i < 3; ++i) {
      const json* ref = nullptr;
      if (auto f = director->find(fields[i]); f != director->end() && f->is_object())
        if (auto r = f->find("ref"); r != f->end() && r->is_string()) ref = &*r;
      const Node* anchor = ref ? Resolve(ref->get<std::string>()) : nullptr;
      if (!anchor) {
        if (!ref) Report(at, std::string("the level director needs \"") + fields[i] + "\"");
        return;  // a reference to nothing was reported with the references
      }
      heights[i] = anchor->pos.y;
    }
    if (heights[0] < heights[1] && heights[1] <= heights[2])
      anchors_.assign(heights, heights + 3);
    else
      Report(at, "the camera anchors need min < bottom <= top (they are at " + Number(heights[0]) +
                     ", " + Number(heights[1]) + ", " + Number(heights[2]) + ")");
  }

  // How far a foe reaches above its feet: the top of its body capsule.
  static float FoeHeight(const Node& n) {
    for (const json* c : n.components) {
      if (TypeOf(*c) != "CapsuleCollider") continue;
      const float height = Get<float>(*c, "height", 2.0f);
      return n.scale.y * (Pair(*c, "center", {0, 0}).y + height / 2);
    }
    return kFoeHeight;
  }

  // Before PLAY the home screen's header and title cover the top of the picture; a foe there
  // is hidden at the moment the player first looks at the room.
  void CheckHomeBand() {
    if (!heroY_ || anchors_.size() != 3) return;
    const float rigY = View::MapView::FollowY(*heroY_, anchors_[0], anchors_[1], anchors_[2]);
    const float halfHeight = kCameraDistance * std::tan(kFieldOfView / 2 * 3.14159265f / 180);
    const float viewTop = rigY + halfHeight;
    const float bandBottom = viewTop - 2 * halfHeight * kHomeBand;
    for (const Node& n : nodes_) {
      if (n.tag != "Enemy" && n.tag != "Boss") continue;
      const float height = FoeHeight(n);
      if (n.pos.y + height > bandBottom && n.pos.y < viewTop)
        Report(n.pointer,
               "the foe " + Quote(n.name) +
                   " stands behind the home screen's header and title (y " + Number(bandBottom) +
                   " to " + Number(viewTop) + " before PLAY): keep its feet below y " +
                   Number(bandBottom - kFoeHeight) + " or at least y " + Number(viewTop));
    }
  }

  const Node* Parent(const Node& child) const {
    for (const Node& n : nodes_)
      for (int c : n.children)
        if (&nodes_[c] == &child) return &n;
    return nullptr;
  }

  // A boss carried on its hovering "Board" stands on nothing, by design.
  bool RidesBoard(const Node& foe) const {
    const Node* up = Parent(foe);
    return up && up->tag == "Board";
  }

  void CheckFoes() {
    int foes = 0, bots = 0;
    for (const Node& n : nodes_) {
      // A duel's foes are its bots, who start clinging anywhere, walls included.
      if (HasComponent(n, "BotPvp")) {
        ++bots;
        if (!Inside(n.pos))
          Report(n.pointer, "the bot " + Quote(n.name) + " is outside the walls");
        else if (const Node* in = SolidAt(n.pos))
          Report(n.pointer, "the bot " + Quote(n.name) + " starts inside " + Quote(in->name));
        continue;
      }
      if (n.tag != "Enemy" && n.tag != "Boss") continue;
      ++foes;
      if (!Inside(n.pos))
        Report(n.pointer, "the foe " + Quote(n.name) + " is outside the walls");
      else if (const Node* in = SolidAt(n.pos))
        Report(n.pointer, "the foe " + Quote(n.name) + " stands inside " + Quote(in->name));
      else if (!StandsOnFloor(n.pos, 0) && !RidesBoard(n))
        Report(n.pointer, "the foe " + Quote(n.name) + " does not stand on a \"Ground\" top");
    }
    if (bots == 1) Report("/children", "a duel room needs two bots; it has one");
    if (foes == 0 && bots == 0) Report("/children", "the room has no foe to beat");
  }

  // A boss has the hit points its bar and stations are made for, and a station for each: its
  // start and two more, each on a "Ground" top. The station list and hit points come from its
  // template, or from the room's overrides of its controller.
  static constexpr int kBossHp = 3;
  void CheckBosses() {
    for (const Node& n : nodes_) {
      if (n.tag != "Boss") continue;
      const json* controller = nullptr;
      for (const json* c : n.components)
        if (c->contains("posOfBoss")) controller = c;
      if (!controller) continue;
      const json* overrides = nullptr;
      // The room's overrides of the copy's own components: overrides[""].components[type].
      auto member = [](const json* obj, const std::string& key) -> const json* {
        if (!obj || !obj->is_object()) return nullptr;
        auto it = obj->find(key);
        return it == obj->end() ? nullptr : &*it;
      };
      // A controller below its template's root (the goblin on its board) is overridden by its
      // path from there, and its references start there too.
      std::string below;
      const Node* root = &n;
      while (!root->entry) {
        const Node* up = Parent(*root);
        if (!up) break;
        below = below.empty() ? root->name : root->name + "/" + below;
        root = up;
      }
      overrides = member(member(member(member(root->entry, "overrides"), below), "components"),
                         TypeOf(*controller));
      auto field = [&](const char* key) -> std::pair<const json*, bool> {
        if (overrides && overrides->is_object() && overrides->contains(key))
          return {&(*overrides)[key], true};
        if (controller->contains(key)) return {&(*controller)[key], false};
        return {nullptr, false};
      };
      const std::string boss = "the boss " + Quote(n.name);
      if (auto [hp, fromRoom] = field("hp"); hp && hp->is_number_integer() && *hp != kBossHp)
        Report(n.pointer, boss + " has hp " + hp->dump() + "; a boss has " +
                              std::to_string(kBossHp));
      int stations = 0;
      if (auto [list, fromRoom] = field("posOfBoss"); list && list->is_array()) {
        for (size_t i = 0; i < list->size() && i < static_cast<size_t>(kBossHp); ++i) {
          const json& r = (*list)[i];
          if (!r.is_object() || !r.contains("ref") || !r["ref"].is_string()) continue;
          const Node* station = Resolve(r["ref"].get<std::string>(), fromRoom ? nullptr : root);
          if (!station) continue;
          ++stations;
          // A boss riding its board is carried between stations in the air.
          if (!Inside(station->pos) || (!StandsOnFloor(station->pos, 0) && !RidesBoard(n)))
            Report(n.pointer, boss + "'s station " + Quote(station->name) +
                                  " does not stand on a \"Ground\" top inside the walls");
        }
      }
      if (stations < kBossHp)
        Report(n.pointer, boss + " has " + std::to_string(stations) + " of its " +
                              std::to_string(kBossHp) + " stations");
    }
  }

  std::string file_;
  std::vector<Node> nodes_;
  std::vector<std::shared_ptr<const json>> templates_;  // nodes point into them
  std::vector<int> solids_;
  int left_ = -1, right_ = -1;
  std::optional<float> heroY_;
  std::vector<float> anchors_;  // min, bottom, top, once known to be in order
  Box inside_{};
  std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> CheckRoom(const json& room, const std::string& file) {
  return RoomChecker(file).Run(room);
}

}  // namespace Vantor::Check
