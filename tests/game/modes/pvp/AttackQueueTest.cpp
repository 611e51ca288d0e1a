// The duel's attack queue: who attacks when, and what stops or stretches the wait.
#include <gtest/gtest.h>

#include "DuelRoom.h"
#include "core/Log.h"
#include "foundation/GameData.h"

namespace pvptest {
namespace {

using Vantor::GameData;
using Vantor::Controller::BotPvp;
using Vantor::Controller::PlayerController;

// Two bots and a hero stand ready with the duel not yet started, so each test decides when the
// waiting begins by calling StartDuel.
class AttackQueue : public DuelRoom {
 protected:
  void SetUp() override {
    DuelRoom::SetUp();
    hero = &Hero({0, kFloorTop + 0.8f, -6.9f});
    // Far apart and far from the hero: an attack here only presses and swings.
    a = &Bot("BotA", {-6, kFloorTop + 0.8f, -6.9f}, hero);
    b = &Bot("BotB", {6, kFloorTop + 0.8f, -6.9f}, hero);
    Run(0.3);  // past the start pose, as the duel's 4 s opening is in play
  }
  std::vector<std::string> Attackers() const {
    std::vector<std::string> names;
    for (const BotEvent& e : Events("attack")) names.push_back(e.name);
    return names;
  }
  // Runs frames until the n-th attack, at most `seconds`.
  void RunToAttack(size_t n, double seconds = 5) {
    // The count is read before each frame, so the loop ends right after the frame that brings the
    // n-th attack. Reaching the time limit ends it silently, so callers check the count
    // themselves.
    for (int i = 0; i < seconds * 60 && Events("attack").size() < n; ++i) world.Frame(1.0 / 60);
  }

  PlayerController* hero = nullptr;
  BotPvp* a = nullptr;
  BotPvp* b = nullptr;
  // The tolerance for measured waits: an attack can only fall on a frame, up to one frame after
  // its exact time.
  const float kFrame = 1.0f / 60;
};

TEST_F(AttackQueue, BotsAttackInRegistrationOrderOnePauseApart) {
  const float pause = GameData::TimeBotPreAttack();
  StartDuel();
  const float start = Now();
  ASSERT_EQ(machine->listAction.size(), 2u);
  // BotA was created first in SetUp, so it registered first and heads the queue.
  EXPECT_EQ(machine->listAction[0].Get(), a);
  RunToAttack(2);
  const auto attacks = Events("attack");
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_EQ(Attackers(), (std::vector<std::string>{"BotA", "BotB"}));
  EXPECT_NEAR(attacks[0].at - start, pause, kFrame);
  EXPECT_NEAR(attacks[1].at - attacks[0].at, pause, kFrame) << "the second waits from the first";
}

TEST_F(AttackQueue, StrikingTheHeadRestartsTheWait) {
  const float pause = GameData::TimeBotPreAttack();
  StartDuel();
  // Half the wait is already used up. Without a restart BotB would attack pause / 2 after the
  // strike instead of a full pause.
  Run(pause / 2);
  const float struck = Now();
  a->OnHitPvp(hero->transform());
  // The struck bot leaves the queue, which moves BotB to the head.
  EXPECT_EQ(machine->listAction.size(), 1u);
  EXPECT_EQ(machine->listAction[0].Get(), b);
  RunToAttack(1);
  ASSERT_EQ(Attackers(), std::vector<std::string>{"BotB"});
  EXPECT_NEAR(Events("attack")[0].at - struck, pause, kFrame);
}

TEST_F(AttackQueue, ABotStruckInFlightWaitsUntilItRests) {
  StartDuel();
  // Knocked back from high above the floor: it falls before it may attack again.
  a->transform().SetPosition({-6, kFloorTop + 4, -6.9f});
  a->OnHitPvp(hero->transform());
  // The hit leaves isAttack set; coming to rest with it set is what queues the bot again and
  // clears it.
  EXPECT_TRUE(a->isAttack);
  auto queued = [&] {
    for (const auto& h : machine->listAction)
      if (h.Get() == a) return true;
    return false;
  };
  int frames = 0;
  // 180 frames are three seconds, a limit that makes a bot which never lands fail the next check
  // instead of hanging the test.
  while (!queued() && frames < 180) {
    world.Frame(1.0 / 60);
    ++frames;
  }
  ASSERT_TRUE(queued()) << "queued again once at rest";
  // More than half a second has to pass before it is back in the queue.
  EXPECT_GT(frames, 30) << "not while it flew";
  EXPECT_LT(a->transform().position().y, kFloorTop + 1) << "it is down on the floor";
  EXPECT_FALSE(a->isAttack);
  for (const BotEvent& e : Events("attack")) EXPECT_NE(e.name, "BotA");
}

TEST_F(AttackQueue, SlowMotionStretchesThePause) {
  const float pause = GameData::TimeBotPreAttack();
  world.SetTimeScale(0.5f);
  StartDuel();
  // The pause runs on scaled time. At scale 0.5 a real second adds only half a scaled one, so the
  // same pause takes 2 * pause on the unscaled clock.
  const double realStart = world.unscaledTime();
  RunToAttack(1);
  ASSERT_EQ(Events("attack").size(), 1u);
  EXPECT_NEAR(world.unscaledTime() - realStart, 2 * pause, 2 * kFrame);
  world.SetTimeScale(1);
}

TEST_F(AttackQueue, NothingAttacksOnceTheGameIsOver) {
  StartDuel();
  // This flag is static and would carry over into later tests, so it is put back to false below.
  PlayerController::isGameOver = true;
  // Three pauses are long enough for both bots to have attacked, had the queue been served.
  Run(3 * GameData::TimeBotPreAttack());
  EXPECT_TRUE(Events("attack").empty());
  PlayerController::isGameOver = false;
  RunToAttack(1);
  EXPECT_EQ(Events("attack").size(), 1u) << "the queue was kept, only not served";
}

TEST_F(AttackQueue, ADefeatedBotIsNeverQueuedAndNeverPresses) {
  StartDuel();
  a->transform().SetPosition({-6, kFloorTop + 3, -6.9f});
  // A bot has 3 hp and loses one per strike, so the third defeats it. Each round waits out the hit
  // time plus a small margin before the next strike.
  for (int i = 0; i < 3; ++i) {
    a->OnHitPvp(hero->transform());
    Run(Vantor::GameData::TimeOnHit() + 0.05f);
  }
  ASSERT_TRUE(a->endPvp);
  EXPECT_EQ(machine->CountBot(), 1);
  // Waits well past the time a defeat is displayed, so a second "die" event would have been
  // recorded by now.
  Run(2 * Vantor::GameData::TimeShowBotDie() + 1);
  const auto deaths = Events("die");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].name, "BotA");
  for (const auto& queued : machine->listAction) EXPECT_NE(queued.Get(), a);
  // Attacks from before the defeat are allowed; only later ones count against BotA.
  for (const BotEvent& e : Events("attack"))
    if (e.at >= deaths[0].at) EXPECT_NE(e.name, "BotA") << "at " << e.at;
  // Queueing and attacking by hand must be refused too, not just the bot's own way back into the
  // queue.
  machine->AddAction(*a);
  for (const auto& queued : machine->listAction) EXPECT_NE(queued.Get(), a);
  a->Attack();
  EXPECT_FALSE(a->isInputDown);
}

TEST_F(DuelRoom, ARoomWithFewerThanTwoBotsIsNamedNotShown) {
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  engine::GameObject& room = world.CreateObject("Level Pvp");
  // Places the level director under the room object, whose name the errors below must quote.
  map->transform().SetParent(&room.transform(), true);
  auto& hero = Hero({0, kFloorTop + 0.8f, -6.9f});
  auto& only = Bot("Bot1", {3, kFloorTop + 0.8f, -6.9f}, &hero);
  machine->ShowStartPvp();
  EXPECT_EQ(machine->GetSkinId(0), only.skinId);
  // There is no second bot, so index 1 gives -1 instead of a skin id.
  EXPECT_EQ(machine->GetSkinId(1), -1);
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& e : errors) {
    EXPECT_NE(e.find("'Level Pvp'"), std::string::npos) << e;
    EXPECT_NE(e.find("1 bot(s)"), std::string::npos) << e;
  }
  // The observer refers to the local `errors`, so it is removed before the test returns.
  engine::Log::SetObserver({});
}

}  // namespace
}  // namespace pvptest
