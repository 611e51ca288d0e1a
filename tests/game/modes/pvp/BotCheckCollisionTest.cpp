// A bot's strike volume: who strikes whom, by the layer of the fighter that touches it.
#include <gtest/gtest.h>

#include "DuelRoom.h"
#include "modes/pvp/BotCheckCollision.h"
#include "foundation/GameData.h"
#include "physics/CapsuleCollider.h"
#include "scene/Layers.h"

namespace pvptest {
namespace {

using Vantor::Controller::BotCheckCollision;
using Vantor::Controller::BotPvp;
using Vantor::Controller::PlayerController;

class StrikeVolume : public DuelRoom {};

TEST_F(StrikeVolume, RestingFightersAreStruckFlyingOnesStrikeBackFromAnyFighter) {
  // Both sides start with 3 hp, and one touch costs at most one of them a single point. A resting
  // "Player" fighter loses it (3 to 2), a "PlayerMove" fighter takes it from the target, and
  // "PlayerBack" on either side means nobody loses any.
  struct Case {
    const char* layer;
    bool fromHero;
    bool targetDead;
    const char* targetLayer;
    int fighterHp;  // after the touch
    int targetHp;
  } cases[] = {
      {"Player", true, false, "Player", 2, 3},
      {"PlayerMove", true, false, "Player", 3, 2},
      {"PlayerBack", true, false, "Player", 3, 3},
      {"Player", false, false, "Player", 2, 3},
      {"PlayerMove", false, false, "Player", 3, 2},
      {"PlayerBack", false, false, "Player", 3, 3},
      // A bot flying along its rope strikes with its volume too.
      {"Player", true, false, "PlayerMove", 2, 3},
      // Just hit: it neither strikes nor is struck.
      {"Player", true, false, "PlayerBack", 3, 3},
      {"PlayerMove", false, false, "PlayerBack", 3, 3},
      {"Player", true, true, "PlayerBack", 3, 0},
      {"PlayerMove", true, true, "PlayerBack", 3, 0},
      {"Player", false, true, "PlayerBack", 3, 0},
      {"PlayerMove", false, true, "PlayerBack", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + (c.fromHero ? " hero" : " bot") +
                 (c.targetDead ? " into a dead bot on " : " into a live bot on ") + c.targetLayer);
    auto& hero = Hero({0, 0.8f, -6.9f}, false, true);
    // The volume reacts to fighters by this tag; with another one the touch is ignored whatever
    // the layer.
    hero.gameObject().tag = "Player";
    auto& target = Bot("Target", {4, 0.8f, -6.9f}, &hero);
    auto& other = Bot("Other", {-4, 0.8f, -6.9f}, &hero);
    if (c.targetDead) {
      // With one point left, a single hit brings the target to 0 and ends its duel.
      target.hp = 1;
      target.OnHitPvp(hero.transform());
      ASSERT_TRUE(target.endPvp);
    }
    // Set after the possible defeat above, because a hit moves the bot to another layer itself and
    // would overwrite the row's.
    target.gameObject().SetLayer(engine::Layers::NameToLayer(c.targetLayer));
    // The cast gives both branches a common type, as the hero and the bot are different classes.
    PlayerController& fighter = c.fromHero ? static_cast<PlayerController&>(hero) : other;
    fighter.gameObject().SetLayer(engine::Layers::NameToLayer(c.layer));
    auto* volume = target.gameObject().GetComponentInChildren<BotCheckCollision>();
    ASSERT_NE(volume, nullptr);
    // Called directly with the fighter's capsule, so the outcome depends on the row's layers and
    // not on whether physics reports a contact.
    volume->OnTriggerBegin(*fighter.gameObject().GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(fighter.hp, c.fighterHp);
    EXPECT_EQ(target.hp, c.targetHp);
    for (engine::GameObject* o :
         {&hero.gameObject(), &target.transform().parent()->gameObject(),
          &other.transform().parent()->gameObject()})
      world.Destroy(*o);
    // The flag is static, so a defeat in one row must not reach the next.
    PlayerController::isGameOver = false;
    world.Frame(1.0 / 60);
  }
}

TEST_F(StrikeVolume, IgnoresWhatIsNotAFighter) {
  auto& hero = Hero({0, 0.8f, -6.9f}, false, true);
  auto& bot = Bot("Bot", {4, 0.8f, -6.9f}, &hero);
  // The layer is one that would strike the bot, so only the tag can be what makes the volume
  // ignore this touch.
  hero.gameObject().tag = "Enemy";
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("PlayerMove"));
  bot.gameObject().GetComponentInChildren<BotCheckCollision>()->OnTriggerBegin(
      *hero.gameObject().GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(bot.hp, 3);
  EXPECT_EQ(hero.hp, 3);
}

TEST_F(StrikeVolume, AHeroFlyingThroughABotStrikesItOnceThroughPhysics) {
  auto& hero = Hero({-3, 0.8f, -6.9f}, false, true);
  hero.gameObject().tag = "Player";
  auto& bot = Bot("Bot", {0, 0.8f, -6.9f}, &hero);
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("PlayerMove"));
  // Moves the hero from x = -3 to x = 3 in steps of 0.2, straight through the bot at 0. The steps
  // are small against the strike sphere's radius of 0.6, so the hero cannot jump over it, and the
  // hit must still count once, 3 to 2.
  for (int i = 0; i <= 30; ++i) {
    hero.transform().SetPosition({-3 + 0.2f * i, 0.8f, -6.9f});
    world.Frame(1.0 / 60);
  }
  EXPECT_EQ(bot.hp, 2);
  EXPECT_EQ(hero.hp, 3);
  // The hit itself moves the bot to this layer, where a further touch does nothing.
  EXPECT_EQ(bot.gameObject().layer(), engine::Layers::NameToLayer("PlayerBack"));
}

}  // namespace
}  // namespace pvptest
