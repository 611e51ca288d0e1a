// A small duel for the bots' unit tests: the hero's test room with a level director, the
// duel's scheduler, a floor, and bots built as the bot template builds them.
#pragma once

#include <string>
#include <vector>

#include "../../controller/hero/HeroRoom.h"
#include "modes/pvp/BotPvp.h"
#include "modes/pvp/PvpMachine.h"
#include "view/MapView.h"

namespace pvptest {

using engine::Vec3;

class DuelRoom : public herotest::HeroRoom {
 protected:
  void SetUp() override;

  // A started bot at `pos` aiming at `target`, with its strike volume; in the scheduler's
  // bot list in creation order.
  Vantor::Controller::BotPvp& Bot(const std::string& name, Vec3 pos,
                                  Vantor::Controller::PlayerController* target);
  // The level director's start event: every bot joins the attack queue.
  void StartDuel();
  // Scaled seconds since the level loaded.
  float Now() { return world.timeSinceLevelLoad(); }

  struct BotEvent {
    std::string what, name;
    int hp;
    float at;  // scaled seconds since the level loaded
  };
  std::vector<BotEvent> Events(const std::string& what) const;

  Vantor::View::MapView* map = nullptr;
  Vantor::PvpMachine* machine = nullptr;
  std::vector<BotEvent> botEvents;
  static constexpr float kFloorTop = 0;
};

}  // namespace pvptest
