/*
 * Gives the bots their turns through one queue and one clock. Bots register in listBot and join
 * listAction when ready; OnTick lets the head attack once the wait counted from TIME_OF_ATTACK has
 * passed. That clock restarts when a bot joins an empty queue, when the head is taken out and when
 * an attack is given, so the next bot in line gets a full wait.
 */
#include "modes/pvp/PvpMachine.h"

#include <algorithm>

#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Random.h"
#include "foundation/GameData.h"
#include "modes/pvp/BotPvp.h"
#include "scene/World.h"
#include "services/CameraController.h"
#include "view/MapView.h"

namespace Vantor {

namespace {

constexpr int kFirstBotSkin = 2;  // skin 1 is the starting skin every new player wears

template <class List>
auto FindBot(List& list, const Controller::BotPvp& bot) {
  // Compares the objects behind the handles, so an entry whose bot is gone matches no bot.
  return std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &bot; });
}

}  // namespace

int PvpMachine::SkinCount() {
  return static_cast<int>(GameData::SkinDataMain().size() + GameData::SkinDataXmas().size());
}

float PvpMachine::Now() const { return world().timeSinceLevelLoad(); }

std::string PvpMachine::RoomName() const {
  if (View::MapView::Exists())
    if (View::MapView* map = View::MapView::Instance())
      if (engine::Transform* room = map->transform().parent()) return room->gameObject().name;
  return world().ActiveSceneName();
}

void PvpMachine::AddBot(Controller::BotPvp& bot) {
  if (FindBot(listBot, bot) == listBot.end()) listBot.emplace_back(&bot);
}

void PvpMachine::RemoveBot(Controller::BotPvp& bot) {
  if (auto it = FindBot(listBot, bot); it != listBot.end()) listBot.erase(it);
}

// Counts only handles that still resolve, so the result can be smaller than listBot.size().
int PvpMachine::CountBot() const {
  return static_cast<int>(std::count_if(listBot.begin(), listBot.end(),
                                        [](const auto& h) { return static_cast<bool>(h); }));
}

int PvpMachine::GetSkinId(int index) const {
  if (index < 0 || index >= static_cast<int>(listBot.size()) || !listBot[index]) {
    engine::Log::Error("the duel room '" + RoomName() + "' has " + std::to_string(CountBot()) +
                       " bot(s); there is no bot " + std::to_string(index + 1) +
                       " to show (a duel needs two)");
    return -1;
  }
  return listBot[index]->skinId;
}

void PvpMachine::ShowStartPvp() {
  if (listBot.size() < 2 || !listBot[0] || !listBot[1]) {
    engine::Log::Error("the duel room '" + RoomName() + "' has " + std::to_string(CountBot()) +
                       " bot(s); the introduction needs two");
    return;
  }
  if (auto* cam = CameraController::Instance())
    cam->ShowStartPvp(listBot[0]->gameObject(), listBot[1]->gameObject());
}

void PvpMachine::AddAction(Controller::BotPvp& bot) {
  if (bot.endPvp) return;
  // Only a bot joining an empty queue restarts the wait; one joining behind others must not delay
  // the head.
  if (listAction.empty()) TIME_OF_ATTACK = Now();
  if (FindBot(listAction, bot) == listAction.end()) listAction.emplace_back(&bot);
}

void PvpMachine::RemoveAction(Controller::BotPvp& bot) {
  auto it = FindBot(listAction, bot);
  if (it == listAction.end()) return;
  // Checked before the erase, which would invalidate the iterator.
  if (it == listAction.begin()) TIME_OF_ATTACK = Now();
  listAction.erase(it);
}

// With 5 skins, a player in skin 3 and a bot already in skin 2, the draw is between 4 and 5.
// RangeInt includes both of its ends, hence the size minus 1.
int PvpMachine::CreateBossSkinId(int skinId) {
  const int last = SkinCount();
  std::vector<int> free;
  for (int id = kFirstBotSkin; id <= last; ++id)
    if (id != skinId && std::find(listBossSkinId.begin(), listBossSkinId.end(), id) ==
                            listBossSkinId.end())
      free.push_back(id);
  int id;
  if (!free.empty()) {
    id = free[engine::Random::RangeInt(0, static_cast<int>(free.size()) - 1)];
  } else {
    // More bots than skins: two of them will look alike, which beats never starting.
    id = last >= kFirstBotSkin ? engine::Random::RangeInt(kFirstBotSkin, last) : kFirstBotSkin;
    engine::Log::Warning("the duel room '" + RoomName() + "' has more bots than skins " +
                         std::to_string(kFirstBotSkin) + "-" + std::to_string(last) +
                         "; skin " + std::to_string(id) + " is worn twice");
  }
  // Nothing here takes an id off the list again, so a defeated bot's skin stays taken.
  listBossSkinId.push_back(id);
  return id;
}

void PvpMachine::OnTick() {
  if (listAction.empty() || Controller::PlayerController::isGameOver) return;
  const float now = Now();
  if (now < TIME_OF_ATTACK + GameData::TimeBotPreAttack()) return;
  // The handle is copied because the erase destroys the queue's entry. The bot leaves the queue
  // before it attacks, so AddAction can accept it again when it comes to rest. If the wait were 2
  // seconds and the clock stood at 10, the head would attack on the first frame at 12 or later,
  // and the next wait would count from that frame.
  engine::Handle<Controller::BotPvp> head = listAction.front();
  listAction.erase(listAction.begin());
  TIME_OF_ATTACK = now;
  if (Controller::BotPvp* bot = head.Get()) bot->Attack();
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::PvpMachine)
