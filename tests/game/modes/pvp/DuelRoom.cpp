/*
 * Sets up the duel that the bot tests run in and records what happens there. SetUp adds the level
 * director, the scheduler and a floor to the hero's room, and turns trace output into the event
 * lists that Events filters. Bot then builds fighters one at a time, and StartDuel fires the
 * director's start event. The order matters: `map` and `machine` are null until SetUp has run.
 */
#include "DuelRoom.h"
#include "modes/pvp/BotCheckCollision.h"

#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Layers.h"

namespace pvptest {

using Vantor::Controller::BotCheckCollision;
using Vantor::Controller::BotPvp;
using Vantor::Controller::PlayerController;

void DuelRoom::SetUp() {
  HeroRoom::SetUp();
  engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
    if (ev == "hero") heroEvents.push_back(f);
    // Each bot event is stamped with the scaled clock as it arrives, so tests can measure the time
    // between events.
    if (ev == "bot")
      botEvents.push_back({f["what"].get<std::string>(), f["name"].get<std::string>(),
                           f["hp"].get<int>(), Now()});
  });
  map = world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
  machine = world.CreateObject("PvpMachine").AddComponent<Vantor::PvpMachine>();
  Floor(kFloorTop);
}

BotPvp& DuelRoom::Bot(const std::string& name, Vec3 pos, PlayerController* target) {
  engine::GameObject& rigRoot = world.CreateObject(name);
  engine::GameObject& o = world.CreateObject("Player", &rigRoot.transform());
  // Kept inactive while it is put together, so the bot does not start before its colliders, isBot,
  // the probe and the target are in place.
  o.SetActive(false);
  o.tag = "Player";
  o.SetLayer(engine::Layers::NameToLayer("Player"));
  o.transform().SetPosition(pos);
  o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* capsule = o.AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.34f);
  capsule->SetCenter({0, 0.1f, -0.1f});
  engine::GameObject& strike = world.CreateObject("Strike", &o.transform());
  strike.SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
  auto* volume = strike.AddComponent<engine::SphereCollider>();
  volume->SetRadius(0.6f);
  volume->SetIsTrigger(true);
  strike.AddComponent<BotCheckCollision>();
  auto* bot = o.AddComponent<BotPvp>();
  bot->isBot = true;
  bot->playerCheck = Probe();
  if (target) bot->player = *target;
  o.SetActive(true);
  // One frame lets the bot start, so callers get it ready to use.
  world.Frame(1.0 / 60);
  return *bot;
}

void DuelRoom::StartDuel() { map->actionStartGame.Invoke(); }

std::vector<DuelRoom::BotEvent> DuelRoom::Events(const std::string& what) const {
  std::vector<BotEvent> out;
  for (const BotEvent& e : botEvents)
    if (e.what == what) out.push_back(e);
  return out;
}

}  // namespace pvptest
