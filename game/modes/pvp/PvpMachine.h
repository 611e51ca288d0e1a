// The duel's scheduler: the living bots, the attack queue that lets them strike one at a time,
// and the skins they wear.
#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor::Controller {
class BotPvp;
}

namespace Vantor {

class PvpMachine : public Singleton<PvpMachine> {
 public:
  // Scaled seconds since the level loaded at which the wait for the next attack began.
  float TIME_OF_ATTACK = 0;
  // Attack queue: the head attacks next.
  std::vector<engine::Handle<Controller::BotPvp>> listAction;
  // Living bots, in the order they registered.
  std::vector<engine::Handle<Controller::BotPvp>> listBot;
  // Skins already given to this room's bots.
  std::vector<int> listBossSkinId;

  static void Describe(engine::TypeBuilder<PvpMachine>&) {}

  void AddBot(Controller::BotPvp& bot);
  // Only a registered bot is removed.
  void RemoveBot(Controller::BotPvp& bot);
  int CountBot() const;
  // The skin of the index-th living bot; -1, with an error naming the room, when there is none.
  int GetSkinId(int index) const;
  // The camera's introduction on the first two bots; a room with fewer is reported, not shown.
  void ShowStartPvp();
  // Queues a bot for its next attack; a defeated bot is never queued.
  void AddAction(Controller::BotPvp& bot);
  // Takes a bot out of the queue; taking the head restarts the wait for the next one.
  void RemoveAction(Controller::BotPvp& bot);
  // A skin for a new bot: one of 2 to the number of skins, neither `skinId` (the player's) nor
  // one another bot wears. With none left the pool is reported and a taken one is reused.
  int CreateBossSkinId(int skinId);

  // Ids a bot may wear: 2 to the main skins plus the Christmas skins.
  static int SkinCount();

 protected:
  void OnTick() override;

 private:
  float Now() const;
  std::string RoomName() const;
};

}  // namespace Vantor
