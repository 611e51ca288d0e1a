// The layers a bot moves between: it rests out of reach once hit, and comes back within reach
// only by moving.
#include <gtest/gtest.h>

#include "DuelRoom.h"
#include "scene/Layers.h"

namespace pvptest {
namespace {

int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

TEST_F(DuelRoom, ABotsLayerRules) {
  auto& hero = Hero({0, 0.8f, -6.9f});
  auto& bot = Bot("Bot", {3, 0.8f, -6.9f}, &hero);
  EXPECT_EQ(bot.cacheLayer, "PlayerBack") << "where a hit bot returns";

  // Only a bot that may change its layer and is in its hit comes out on "Player", with either idle
  // state. The third row takes away the hit and the fourth the permission, and the layer then
  // stays as it was.
  struct Case {
    bool changeLayer, onHit;
    Vantor::Controller::IDLE_STATE idle;
    const char* before;
    const char* after;
  } cases[] = {
      {true, true, Vantor::Controller::IDLE_STATE::GROUND, "PlayerBack", "Player"},
      {true, true, Vantor::Controller::IDLE_STATE::TURN_BACK, "PlayerBack", "Player"},
      {true, false, Vantor::Controller::IDLE_STATE::GROUND, "PlayerBack", "PlayerBack"},
      {false, true, Vantor::Controller::IDLE_STATE::GROUND, "PlayerBack", "PlayerBack"},
      {true, false, Vantor::Controller::IDLE_STATE::WALL, "Player", "Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.onHit ? ", in the hit" : "") +
                 (c.changeLayer ? "" : ", keeps its layer"));
    bot.isChangeLayer = c.changeLayer;
    bot.isOnHit = c.onHit;
    // Both states get the same value, so the landing rests the bot in the row's state whichever of
    // the two it reads.
    bot.idleState = bot.nextState = c.idle;
    // Puts the bot in the middle of a move, so that the two flags checked after EndMove have to
    // flip.
    bot.isMove = true;
    bot.checkCollision = false;
    bot.gameObject().SetLayer(Layer(c.before));
    bot.EndMove(false, false);
    EXPECT_EQ(bot.gameObject().layer(), Layer(c.after));
    EXPECT_EQ(bot.cacheLayer, "PlayerBack") << "never touched by the landing";
    EXPECT_FALSE(bot.isMove) << "a knocked-back bot lands too";
    EXPECT_TRUE(bot.checkCollision);
  }

  EXPECT_TRUE(heroEvents.empty()) << "a bot's landings are not the hero's";

  bot.isOnHit = true;
  // Starts from the reachable layer, so the move to "PlayerBack" can only come from EndOnHit.
  bot.gameObject().SetLayer(Layer("Player"));
  bot.EndOnHit();
  EXPECT_FALSE(bot.isOnHit);
  EXPECT_EQ(bot.gameObject().layer(), Layer("PlayerBack")) << "out of reach until it moves";
}

TEST_F(DuelRoom, ABotComingToRestAfterAnAttackQueuesOnce) {
  auto& hero = Hero({0, 0.8f, -6.9f});
  auto& bot = Bot("Bot", {3, 0.8f, -6.9f}, &hero);
  // Marks an attack as spent. EndMove queues the bot because of it and clears it, so the idle that
  // follows finds no reason to queue again.
  bot.isAttack = true;
  bot.EndMove(false, false);
  ASSERT_EQ(machine->listAction.size(), 1u) << "EndMove queues, its rest does not again";
  EXPECT_FALSE(bot.isAttack);
  bot.PlayAnimIdle();
  EXPECT_EQ(machine->listAction.size(), 1u) << "an idle bot is not queued again";
}

}  // namespace
}  // namespace pvptest
