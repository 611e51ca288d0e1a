/*
 * Holds one process-wide record of gravity, the default friction and bounce, and a bit matrix with
 * a row per layer, and fills it from two JSON files. LoadFromContent reads the layers first and
 * then the physics values; each loader checks the shape of its JSON and reports a bad entry as a
 * ContentError carrying the file and a JSON pointer. The getters and setters work on that same
 * record, so PhysicsWorld's contact filter sees a changed layer pair the next time it asks.
 */
#include "physics/PhysicsSettings.h"

#include <string>

#include "scene/ContentError.h"
#include "scene/Resources.h"

namespace engine {

namespace {

struct State {
  // Bit b of row a is set when layers a and b collide. SetLayersCollide writes both [a][b] and
  // [b][a], which keeps the matrix symmetric, so the order of the arguments to LayersCollide does
  // not matter.
  std::array<uint32_t, Layers::kCount> matrix;
  Vec2 gravity{0, -9.81f};
  float friction = 0.6f;
  float bounce = 0;
  bool loaded = false;
  State() { matrix.fill(0xFFFFFFFFu); }
};

State& state() {
  // Built on the first call, so code that runs during static initialisation can already use the
  // settings.
  static State s;
  return s;
}

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& pointer,
                       const std::string& what) {
  throw ContentError(file, pointer, what);
}

int LayerByName(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_string()) Fail(file, pointer, "expected a layer name");
  int l = Layers::NameToLayer(j.get<std::string>());
  if (l < 0) Fail(file, pointer, "no layer named '" + j.get<std::string>() + "'");
  return l;
}

float Number(const json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_number()) Fail(file, pointer, "expected a number");
  return j.get<float>();
}

void LoadLayers(const json& root, const std::string& file) {
  if (!root.is_object()) Fail(file, "", "expected an object with \"names\" and \"ignore\"");
  // A misspelt "ignore" would otherwise pass unnoticed and leave its layers colliding.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "names" && it.key() != "ignore") Fail(file, "/" + it.key(), "unknown key");
  std::array<std::string, Layers::kCount> names;
  if (auto it = root.find("names"); it != root.end()) {
    if (!it->is_array() || it->size() > Layers::kCount)
      Fail(file, "/names", "expected an array of at most 32 layer names");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& n = (*it)[i];
      std::string at = "/names/" + std::to_string(i);
      if (!n.is_string()) Fail(file, at, "expected a string (\"\" for an unnamed layer)");
      names[i] = n.get<std::string>();
      // Empty names are exempt, so several layers may stay unnamed. The later entry gets the
      // blame: ["A", "B", "A"] fails at /names/2.
      for (size_t k = 0; k < i && !names[i].empty(); ++k)
        if (names[k] == names[i]) Fail(file, at, "layer name '" + names[i] + "' used twice");
    }
  }
  if (names[0].empty()) names[0] = "Default";
  // Must come before the "ignore" pairs are read, because LayerByName looks them up among these
  // names.
  Layers::SetNames(names);
  State& s = state();
  // Drops the pairs switched off by an earlier load or by SetLayersCollide.
  s.matrix.fill(0xFFFFFFFFu);
  if (auto it = root.find("ignore"); it != root.end()) {
    if (!it->is_array()) Fail(file, "/ignore", "expected an array of [layer, layer] pairs");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& p = (*it)[i];
      std::string at = "/ignore/" + std::to_string(i);
      if (!p.is_array() || p.size() != 2) Fail(file, at, "expected a pair [layer, layer]");
      int a = LayerByName(p[0], file, at + "/0");
      bool all = p[1].is_string() && p[1].get<std::string>() == "*";
      // With "*", b is -1 and plays no part: the loop switches off every layer against a,
      // including a itself.
      int b = all ? -1 : LayerByName(p[1], file, at + "/1");
      for (int l = 0; l < Layers::kCount; ++l)
        if (all || l == b) PhysicsSettings::SetLayersCollide(a, l, false);
    }
  }
}

// A key that is absent leaves its current value alone.
void LoadPhysics(const json& root, const std::string& file) {
  if (!root.is_object()) Fail(file, "", "expected an object");
  State& s = state();
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string at = "/" + it.key();
    if (it.key() == "gravity") {
      if (!it->is_array() || it->size() != 2) Fail(file, at, "expected [x, y]");
      s.gravity = {Number((*it)[0], file, at + "/0"), Number((*it)[1], file, at + "/1")};
    } else if (it.key() == "friction") {
      s.friction = Number(*it, file, at);
      if (s.friction < 0) Fail(file, at, "friction cannot be negative");
    } else if (it.key() == "bounce") {
      s.bounce = Number(*it, file, at);
      if (s.bounce < 0 || s.bounce > 1) Fail(file, at, "bounce must lie in 0..1");
    } else {
      Fail(file, at, "unknown key");
    }
  }
}

}  // namespace

void PhysicsSettings::LoadFromContent() {
  // Set before reading, so after a load that throws the next PhysicsWorld does not try the files
  // again.
  state().loaded = true;
  if (auto f = Resources::Locate("Settings/Layers", {".json"}))
    LoadLayers(Resources::ParseJsonFile(f->file), f->file.string());
  if (auto f = Resources::Locate("Settings/Physics", {".json"}))
    LoadPhysics(Resources::ParseJsonFile(f->file), f->file.string());
}

bool PhysicsSettings::Loaded() { return state().loaded; }

// Also clears the loaded flag, so the next PhysicsWorld built with content roots reads the files
// again.
void PhysicsSettings::Reset() { state() = State(); }

bool PhysicsSettings::LayersCollide(int a, int b) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  // With row 2 at 0xFFFFFFDF, bit 5 is clear, so layers 2 and 5 pass through each other.
  return (state().matrix[a] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
  auto& m = state().matrix;
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
}

uint32_t PhysicsSettings::CollisionMask(int layer) {
  // An unknown layer gets an empty mask, in line with LayersCollide returning false for it.
  return layer >= 0 && layer < Layers::kCount ? state().matrix[layer] : 0;
}

Vec2 PhysicsSettings::gravity() { return state().gravity; }
void PhysicsSettings::SetGravity(Vec2 g) { state().gravity = g; }
float PhysicsSettings::defaultFriction() { return state().friction; }
float PhysicsSettings::defaultBounce() { return state().bounce; }
void PhysicsSettings::SetDefaultSurface(float friction, float bounce) {
  state().friction = friction;
  state().bounce = bounce;
}

}  // namespace engine
