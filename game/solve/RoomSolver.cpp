#include "solve/RoomSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <tuple>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "scene/GameObject.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "sim/SimSession.h"
#include "view/MapView.h"

namespace Vantor::Solve {

namespace {

// The committed room scripts start here (the test scene starts play 0.1 s in).
constexpr double kFirstPress = 0.5;
// The finger presses mid-screen, well clear of any HUD button, and drags this far.
constexpr engine::Vec2 kPressPoint{270, 480};
constexpr float kDrag = 150;
// The aim origin is the press shifted this many pixels against the hero's facing.
constexpr float kAimShift = 30;
constexpr double kHold = 0.4;
// After a landing: the next press comes this much later, and the hero must live this long
// (standing still) for the move to count as survived.
constexpr double kSettle = 0.3;
constexpr double kWatch = 1.2;
// After the release: no move by then means the gesture did nothing; no landing by then, lost.
constexpr double kNoMove = 0.6;
constexpr double kMaxFlight = 4;
// From the last kill to the hero's win.
constexpr double kWinWait = 3;
constexpr int kDirections = 24;
// Extra aims at each living foe: straight at it and this many degrees either side.
constexpr double kFoeSpread = 4;
// The foe's middle above its feet, and the hero's aim origin above its position.
constexpr float kFoeMiddle = 0.9f;

double Round2(double t) { return std::ceil(t * 100 - 1e-6) / 100; }

struct Sight {
  bool ok = false;
  engine::Vec3 hero;
  float facing = 1;
  int alive = 0;
  std::vector<engine::Vec3> foes;
};

// What one replay showed.
struct Play {
  std::string room;
  bool died = false, won = false, moved = false, landed = false;
  double landAt = 0, winAt = 0, lastKillAt = 0;
  int kills = 0;
  Sight atSettle;
  double settleAt = 0;
};

struct Node {
  std::vector<Gesture> script;
  Sight view;
  double settleAt = 0;
  int kills = 0;
  double score = 0;
};

template <class Foe>
bool Counts(const engine::Handle<Foe>& foe) {
  return foe && foe->gameObject().activeInHierarchy() && foe->isAlive;
}

Sight Look() {
  Sight v;
  Controller::PlayerController* hero = Controller::PlayerController::Instance.Get();
  if (!hero || !View::MapView::Exists()) return v;
  View::MapView* map = View::MapView::Instance();
  v.ok = true;
  v.hero = hero->transform().position();
  v.facing = hero->transform().localScale().z < 0 ? -1.f : 1.f;
  for (const auto& e : map->listEnemy)
    if (Counts(e)) v.foes.push_back(e->transform().position());
  for (const auto& b : map->listBoss)
    if (Counts(b)) v.foes.push_back(b->transform().position());
  v.alive = static_cast<int>(v.foes.size());
  return v;
}

double NearestFoe(const Sight& v) {
  double best = 0;
  bool any = false;
  for (const engine::Vec3& f : v.foes) {
    const double d = std::hypot(f.x - v.hero.x, f.y + kFoeMiddle - v.hero.y);
    if (!any || d < best) best = d;
    any = true;
  }
  return best;
}

class Replayer {
 public:
  explicit Replayer(const SolveSettings& s) : fps_(s.sim.fps), session_(Options(s)) {
    Install();
  }

  ~Replayer() {
    engine::Trace::SetWriter({});
    engine::Log::SetStderrEnabled(true);
  }

  // Plays `script` from the room's start; stops as soon as its outcome is known.
  // `perturb` other than 0 reseeds the random source once the room is built, so the same
  // play meets other random poses and idles.
  Play Run(const std::vector<Gesture>& script, std::string& error, uint64_t perturb = 0) {
    engine::SimScript parsed;
    if (!engine::SimScript::Parse(RoomSolver::ScriptText(script), "solver", parsed, error))
      return {};
    session_.SetScript(std::move(parsed));
    Play play;
    current_ = &play;
    // Moves and landings before the last release belong to the moves already made.
    release_ = script.empty() ? 0 : script.back().pressAt + script.back().hold;
    // The first play shows the content's warnings; the replays would only repeat them.
    engine::Log::SetStderrEnabled(!started_);
    const int code = started_ ? session_.Reset() : session_.Start();
    started_ = true;
    if (perturb != 0) engine::Random::Seed(perturb);
    if (code != engine::SimExit::kOk) {
      error = session_.error();
      current_ = nullptr;
      return play;
    }
    const double release = release_;
    bool recorded = false;
    if (script.empty()) play.settleAt = kFirstPress;
    for (;;) {
      const double next = static_cast<double>(session_.frame() + 1) / fps_;
      const bool settleKnown = script.empty() || play.landed;
      if (settleKnown && !recorded && next >= play.settleAt - 1e-9) {
        play.atSettle = Look();
        recorded = true;
        if (script.empty()) break;
      }
      // The frame's events are stamped with the time of the frame being played.
      now_ = next;
      if (!session_.Step()) {
        if (session_.code() != engine::SimExit::kOk) error = session_.error();
        break;
      }
      if (play.died || play.won) break;
      if (foes_ > 0 && play.kills >= foes_) {
        if (now_ > play.lastKillAt + kWinWait) break;
        continue;
      }
      if (script.empty()) continue;
      if (!play.moved && now_ > release + kNoMove) break;
      if (play.landed) {
        if (play.settleAt == 0) play.settleAt = Round2(play.landAt + kSettle);
        if (recorded && now_ >= play.landAt + kWatch) break;
      } else if (now_ > release + kMaxFlight) {
        break;
      }
    }
    current_ = nullptr;
    return play;
  }

  void SetFoes(int foes) { foes_ = foes; }

 private:
  static engine::SimOptions Options(const SolveSettings& s) {
    engine::SimOptions o = s.sim;
    o.script.clear();
    o.trace.clear();
    o.saveDir.clear();  // in memory: nothing written, nothing synced
    o.shots.clear();
    o.frames.reset();
    o.seconds = 3600;
    return o;
  }

  void Install() {
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (!current_ || !f.is_object()) return;
      Play& p = *current_;
      if (ev == "room") {
        p.room = f.value("path", "");
        return;
      }
      const std::string what = f.value("what", "");
      if (ev == "hero") {
        if (what == "die") p.died = true;
        if (what == "win" && !p.won) {
          p.won = true;
          p.winAt = now_;
        }
        if (now_ > release_ + 1e-9) {
          if (what == "move") p.moved = true;
          if (what == "land" && !p.landed) {
            p.landed = true;
            p.landAt = now_;
          }
        }
      } else if ((ev == "enemy" || ev == "boss") && what == "die") {
        ++p.kills;
        p.lastKillAt = now_;
      }
    });
  }

 private:
  double fps_;
  engine::SimSession session_;
  Play* current_ = nullptr;
  bool started_ = false;
  int foes_ = 0;
  double now_ = 0;
  double release_ = 0;
};

std::vector<Gesture> Candidates(const Node& n) {
  std::vector<double> angles;
  for (int i = 0; i < kDirections; ++i) angles.push_back(360.0 * i / kDirections);
  for (const engine::Vec3& f : n.view.foes) {
    const double a = std::atan2(f.y + kFoeMiddle - n.view.hero.y, f.x - n.view.hero.x) * 180 /
                     std::numbers::pi;
    for (double d : {0.0, -kFoeSpread, kFoeSpread}) angles.push_back(std::fmod(a + d + 720, 360));
  }
  std::vector<Gesture> out;
  std::vector<std::pair<int, int>> seen;
  for (double a : angles) {
    const double r = a * std::numbers::pi / 180;
    Gesture g;
    g.pressAt = n.settleAt;
    g.press = kPressPoint;
    g.to = {std::round(kPressPoint.x + kDrag * static_cast<float>(std::cos(r)) -
                       kAimShift * n.view.facing),
            std::round(kPressPoint.y + kDrag * static_cast<float>(std::sin(r)))};
    g.hold = kHold;
    const std::pair<int, int> key{static_cast<int>(g.to.x), static_cast<int>(g.to.y)};
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    out.push_back(g);
  }
  return out;
}

// Seeds of the other random states, apart from any the options may give.
constexpr uint64_t kCheckSeeds = 7919;

double Score(const Node& n) { return n.kills * 100.0 - NearestFoe(n.view) - 0.05 * n.settleAt; }

}  // namespace

std::string RoomSolver::ScriptText(const std::vector<Gesture>& gestures) {
  std::string out;
  char line[96];
  auto point = [](engine::Vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y)));
  };
  for (const Gesture& g : gestures) {
    const engine::Vec2 mid{(g.press.x + g.to.x) / 2, (g.press.y + g.to.y) / 2};
    std::snprintf(line, sizeof line, "{\"t\": %.2f, \"press\": [%s]}\n", g.pressAt,
                  point(g.press).c_str());
    out += line;
    std::snprintf(line, sizeof line, "{\"t\": %.2f, \"move\": [%s]}\n", g.pressAt + 0.1,
                  point(mid).c_str());
    out += line;
    std::snprintf(line, sizeof line, "{\"t\": %.2f, \"move\": [%s]}\n", g.pressAt + 0.2,
                  point(g.to).c_str());
    out += line;
    std::snprintf(line, sizeof line, "{\"t\": %.2f, \"release\": true}\n", g.pressAt + g.hold);
    out += line;
  }
  return out;
}

SolveResult RoomSolver::Solve(const SolveSettings& s) {
  const auto started = std::chrono::steady_clock::now();
  SolveResult result;
  auto finish = [&]() -> SolveResult {
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
  };
  Replayer replay(s);
  std::string error;

  // The room's start: the right room, its foes, where everyone stands at the first press.
  Play root = replay.Run({}, error);
  if (!error.empty()) {
    result.error = error;
    return finish();
  }
  if (root.room != s.room) {
    result.error = root.room.empty() ? "the save keys load no room"
                                     : "the save keys load '" + root.room + "', not '" + s.room + "'";
    return finish();
  }
  if (!root.atSettle.ok || root.atSettle.alive == 0) {
    result.error = "'" + s.room + "' has no hero or no foe to fight";
    return finish();
  }
  result.foes = root.atSettle.alive;
  replay.SetFoes(result.foes);

  // Whether `script` also wins (or, for a partial play, is survived with the same foes down)
  // in the other random states.
  auto holds = [&](const std::vector<Gesture>& script, bool win, int alive) {
    for (int k = 1; k <= s.checks; ++k) {
      Play p = replay.Run(script, error, kCheckSeeds * static_cast<uint64_t>(k));
      ++result.plays;
      if (!error.empty() || p.died) return false;
      if (win ? !p.won : (!p.landed || !p.atSettle.ok || p.atSettle.alive != alive)) return false;
    }
    return true;
  };

  std::vector<Node> beam(1);
  beam[0].view = root.atSettle;
  beam[0].settleAt = kFirstPress;
  for (int move = 1; move <= s.maxMoves; ++move) {
    std::vector<Node> children;
    const Node* bestWin = nullptr;
    std::vector<Node> winners;
    for (const Node& node : beam) {
      for (const Gesture& g : Candidates(node)) {
        Node child;
        child.script = node.script;
        child.script.push_back(g);
        Play p = replay.Run(child.script, error);
        ++result.plays;
        if (!error.empty()) {
          result.error = error;
          return finish();
        }
        if (move == 1) {
          ++result.firstMoves;
          result.deadlyFirstMoves += p.died ? 1 : 0;
        }
        if (p.won && !p.died) {
          if (!holds(child.script, true, 0)) continue;
          child.settleAt = p.winAt;
          winners.push_back(std::move(child));
          continue;
        }
        if (p.died || !p.moved || !p.landed || !p.atSettle.ok) continue;
        child.view = p.atSettle;
        child.settleAt = p.settleAt;
        child.kills = result.foes - p.atSettle.alive;
        child.score = Score(child);
        children.push_back(std::move(child));
      }
    }
    if (!winners.empty()) {
      for (const Node& w : winners)
        if (!bestWin || w.settleAt < bestWin->settleAt) bestWin = &w;
      result.won = true;
      result.script = bestWin->script;
      result.winAt = bestWin->settleAt;
      return finish();
    }
    // Plays that end in the same place with the same foes down are one: keep the best of each.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node& a, const Node& b) { return a.score > b.score; });
    std::vector<Node> next;
    std::vector<std::tuple<int, int, int>> seen;
    for (Node& c : children) {
      const std::tuple<int, int, int> key{c.view.alive,
                                          static_cast<int>(std::lround(c.view.hero.x * 4)),
                                          static_cast<int>(std::lround(c.view.hero.y * 4))};
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      if (!holds(c.script, false, c.view.alive)) continue;
      if (!error.empty()) break;
      next.push_back(std::move(c));
      if (static_cast<int>(next.size()) >= s.beam) break;
    }
    if (!error.empty()) {
      result.error = error;
      return finish();
    }
    if (next.empty()) break;
    beam = std::move(next);
  }
  return finish();
}

}  // namespace Vantor::Solve
