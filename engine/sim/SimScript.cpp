/*
 * Reads a script into a list of timed actions. Load fetches the whole file and passes it to Parse,
 * which checks one JSON object per line and stops at the first fault. Parse keeps the times in
 * ascending order, and Append relies on that when it joins two scripts.
 */
#include "sim/SimScript.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool ReadPoint(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

bool SimScript::Load(const std::string& file, SimScript& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be opened";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), file, out, error);
}

bool SimScript::Parse(const std::string& text, const std::string& name, SimScript& out,
                      std::string& error) {
  // The old actions go even if parsing then fails, and the lines before the fault stay in the
  // list.
  out.actions_.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Blank lines are skipped but counted, so reported numbers match the file. '\r' is included
    // because Load reads in binary mode.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    // The false turns exceptions off; bad JSON comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto t = j.find("t");
    if (t == j.end() || !t->is_number() || !(t->get<double>() >= 0))
      return fail("needs \"t\", a time in seconds of at least 0");
    SimAction a;
    a.t = t->get<double>();
    a.line = number;
    // Equal times are allowed, and such actions keep their file order.
    if (a.t < last) return fail("times must not go backwards");
    last = a.t;
    // Exactly two keys means "t" and one other, so the chain below never has to choose between two
    // actions.
    if (j.size() != 2) return fail("needs exactly one action besides \"t\"");
    if (auto p = j.find("press"); p != j.end()) {
      a.kind = SimAction::Kind::Press;
      if (!ReadPoint(*p, a.position)) return fail("\"press\" wants [x, y]");
      a.hasPosition = true;
    } else if (auto m = j.find("move"); m != j.end()) {
      a.kind = SimAction::Kind::Move;
      if (!ReadPoint(*m, a.position)) return fail("\"move\" wants [x, y]");
      a.hasPosition = true;
    } else if (auto r = j.find("release"); r != j.end()) {
      a.kind = SimAction::Kind::Release;
      if (r->is_array()) {
        if (!ReadPoint(*r, a.position)) return fail("\"release\" wants true or [x, y]");
        a.hasPosition = true;
      } else if (!r->is_boolean() || !r->get<bool>()) {
        return fail("\"release\" wants true or [x, y]");
      }
    } else if (auto c = j.find("click"); c != j.end()) {
      a.kind = SimAction::Kind::Click;
      if (!c->is_string() || c->get<std::string>().empty())
        return fail("\"click\" wants an object path");
      a.path = c->get<std::string>();
    } else if (auto o = j.find("online"); o != j.end()) {
      a.kind = SimAction::Kind::Online;
      if (!o->is_boolean()) return fail("\"online\" wants true or false");
      a.online = o->get<bool>();
    } else {
      std::string key;
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "t") key = it.key();
      return fail("unknown action '" + key + "'");
    }
    out.actions_.push_back(a);
  }
  return true;
}

bool SimScript::Append(const SimScript& more, double shift) {
  if (more.actions_.empty()) return true;
  // Checking the first action is enough, since a common shift keeps the others in order. With a
  // last action at 5, one at 0.5 shifted by 4 lands on 4.5 and is refused; shifted by 5 it lands
  // on 5.5 and is added.
  const double last = actions_.empty() ? 0 : actions_.back().t;
  if (more.actions_.front().t + shift < last) return false;
  for (SimAction a : more.actions_) {
    a.t += shift;
    actions_.push_back(std::move(a));
  }
  return true;
}

}  // namespace engine
