// The hero's combat: deaths, bounces, rope actions on switches and the PVP hit points.
#include <string>
#include <vector>

#include "HeroRoom.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerController.h"
#include "foundation/GameData.h"
#include "modes/pvp/BotPvp.h"
#include "modes/pvp/PvpMachine.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "ui/Image.h"
#include "view/GateSwitchView.h"

namespace herotest {
namespace {

using Vantor::GameData;
using Vantor::Controller::ACTION_STATE;
using Vantor::Controller::EnemyController;
using Vantor::Controller::IDLE_STATE;
using Vantor::Controller::PlayerController;

// Adds a timed event log to the room, so a test can check that an event happened, how often, and
// how long after another. Contact callbacks are mostly called by hand with a collider the test
// built, which keeps the outcome independent of physics overlap.
class CombatTest : public HeroRoom {
 protected:
  struct Event {
    std::string ev;
    nlohmann::json fields;
    double time;
  };

  void SetUp() override {
    HeroRoom::SetUp();
    // Set after HeroRoom::SetUp, which installs a writer of its own. Events are stamped with world
    // time as they arrive.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      events.push_back({std::string(ev), fields, world.time()});
    });
  }

  // A missing key reads as the empty string and so does not match a real value. The event name is
  // compared first, because value() throws when the key holds something other than a string, such
  // as a number.
  std::vector<Event> Of(const std::string& ev, const std::string& key,
                        const std::string& value) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.ev == ev && e.fields.value(key, "") == value) out.push_back(e);
    return out;
  }

  engine::Collider& Volume(const std::string& tag, Vec3 pos) {
    engine::GameObject& o = world.CreateObject(tag);
    o.tag = tag;
    o.transform().SetPosition(pos);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    return *box;
  }

  std::vector<Event> events;
};

TEST_F(CombatTest, HitIsIgnoredWhileNoFoeIsAlive) {
  PlayerController& hero = Hero(kOnFloor);
  hero.OnHit({3, 3, -6.9f}, false);
  // The fail screen comes three seconds after a deadly hit, so 3.5 seconds is long enough for its
  // absence to mean something.
  Run(3.5);
  EXPECT_FALSE(PlayerController::isGameOver);
  EXPECT_TRUE(Of("hero", "what", "die").empty());
  EXPECT_TRUE(Of("screen", "code", "LOSE").empty());
}

TEST_F(CombatTest, TwoHitsKillOnceAndShowOneFailScreenThreeSecondsLater) {
  Floor(2);
  PlayerController& hero = Hero(kOnFloor);
  Foe({5, 2, -6.9f});
  hero.OnHit({5, 3, -6.9f}, false);
  const double hitAt = world.time();
  // The second hit lands while the first death is still waiting for its screen. Had it started a
  // countdown of its own, a second screen would appear at 0.5 + 3.0 = 3.5 seconds, inside the 4.0
  // seconds that are run in total.
  Run(0.5);
  hero.OnHit({-5, 3, -6.9f}, false);
  Run(3.5);
  EXPECT_TRUE(PlayerController::isGameOver);
  EXPECT_EQ(Of("hero", "what", "die").size(), 1u);
  auto fail = Of("screen", "show", "fail");
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_NEAR(fail[0].time - hitAt, 3.0, 0.05);
  EXPECT_EQ(fail[0].fields["code"], "LOSE");
}

TEST_F(CombatTest, BarrelAndShieldBounceTheHeroBackAgainstItsFlight) {
  for (float dirX : {1.0f, -1.0f}) {
    PlayerController& hero = Hero(kOnFloor);
    // Without gravity the frame before the checks cannot eat into the upward speed of the bounce.
    hero.rig->SetUseGravity(false);
    hero.direction = {dirX, 0, 0};
    hero.OnTriggerBegin(Volume("Barriel", {2 * dirX, 3, -6.9f}));
    world.Frame(1.0 / 60);
    EXPECT_EQ(hero.idleState, IDLE_STATE::TURN_BACK) << dirX;
    // Multiplying by the flight direction lets one check serve both passes: for a flight along -x
    // the bounce must have a positive x speed, and the product is still negative.
    EXPECT_LT(hero.rig->velocity().x * dirX, 0) << dirX;
    EXPECT_GT(hero.rig->velocity().y, 0) << dirX;
    EXPECT_FALSE(hero.isShield);
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
  }
  PlayerController& hero = Hero(kOnFloor);
  hero.direction = {1, 0, 0};
  hero.OnTriggerBegin(Volume("Shield", {2, 3, -6.9f}));
  EXPECT_TRUE(hero.isShield);
  EXPECT_EQ(hero.idleState, IDLE_STATE::TURN_BACK);
  // The shield flag is set by the touch and must drop by itself within 21 frames.
  Run(0.35);
  EXPECT_FALSE(hero.isShield);
}

TEST_F(CombatTest, BouncingHeroDoesNotStrikeTheFoeItTouches) {
  PlayerController& hero = Hero(kOnFloor);
  EnemyController& foe = Foe({2, 2, -6.9f});
  // Foe() gives the enemy no collider, so one is added to stand for its body. The same collider is
  // reported twice and only idleState differs, which pins the refusal to TURN_BACK.
  engine::Collider& body = *foe.gameObject().AddComponent<engine::BoxCollider>();
  hero.idleState = IDLE_STATE::TURN_BACK;
  hero.OnTriggerBegin(body);
  EXPECT_TRUE(foe.isAlive);
  hero.idleState = IDLE_STATE::GROUND;
  hero.OnTriggerBegin(body);
  EXPECT_FALSE(foe.isAlive);
}

TEST_F(CombatTest, LastKillSlowsTimeThenWinsOnceAndShowsTheWinScreen) {
  PlayerController& hero = Hero(kOnFloor);
  EnemyController& foe = Foe({2, 2, -6.9f});
  engine::Collider& body = *foe.gameObject().AddComponent<engine::BoxCollider>();
  hero.OnTriggerBegin(body);
  ASSERT_FALSE(foe.isAlive);
  EXPECT_FLOAT_EQ(world.timeScale(), GameData::SlowKillEnemyFactor());
  EXPECT_TRUE(hero.isShowPerform);
  // The kill only slows time. The end of the level is driven by hand in two steps: PreCheckEnd
  // takes control away, then CheckEnd starts the win.
  hero.PreCheckEnd();
  EXPECT_FALSE(hero.canControl);
  hero.CheckEnd();
  // Run counts real seconds, so these eight also have to cover the stretch played in slow motion.
  Run(8);
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(hero.isShowPerform);
  EXPECT_TRUE(hero.isWin);
  const auto wins = Of("hero", "what", "win");
  const auto screens = Of("screen", "code", "WIN");
  ASSERT_EQ(wins.size(), 1u);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].fields["show"], "win");
  EXPECT_NEAR(screens[0].time - wins[0].time, 1.75, 0.05);
}

TEST_F(CombatTest, ReviveReturnsToTheStoredPointWithAFreshModel) {
  Floor(2);
  PlayerController& hero = Hero(kOnFloor);
  Foe({5, 2, -6.9f});
  // The stored x of -3 lies away from the start at 0, so a revive that left the hero where it fell
  // would be noticed.
  hero.cachePos = {-3, 2.8f, -6.9f};
  hero.cacheIdle = IDLE_STATE::GROUND;
  hero.OnHit({5, 3, -6.9f}, false);
  Run(3.5);
  ASSERT_TRUE(PlayerController::isGameOver);
  hero.Revive();
  Run(0.1);
  EXPECT_FALSE(PlayerController::isGameOver);
  EXPECT_NEAR(hero.transform().position().x, -3, 0.05f);
  EXPECT_EQ(Of("hero", "what", "revive").size(), 1u);
}

TEST_F(CombatTest, KickedBoxFliesAlongTheFlightOrAtTheFoeWithinItsRadius) {
  struct Case {
    float foeX;
    bool isBot;
    bool aimsAtFoe;
  };
  // The box stands at x 1 with a sphere of radius 4. A foe at x 3 is 2 away and gets aimed at; one
  // at x 9 is 8 away and is ignored, so the box follows the hero's direction.
  const Case cases[] = {{3, false, true}, {3, true, true}, {9, false, false}, {9, true, false}};
  for (const Case& c : cases) {
    PlayerController& hero = Hero(kOnFloor, c.isBot);
    // Already of length 1 (0.36 + 0.64), so it can be multiplied by the speed as it is.
    hero.direction = Vec3(0.6f, 0.8f, 0);
    EnemyController& foe = Foe({c.foeX, 2, -6.9f});
    engine::GameObject& box = world.CreateObject("Box");
    box.tag = "Box";
    box.transform().SetPosition({1, 2, -6.9f});
    box.AddComponent<engine::SphereCollider>()->SetRadius(4);
    auto* body = box.AddComponent<engine::Rigidbody>();
    hero.KickTheBox(box.transform());

    // A bot kicks at half the speed of the player.
    const float speed = GameData::KickSpeed() * GameData::MoveSpeed() * (c.isBot ? 0.5f : 1);
    Vec3 way = hero.direction;
    if (c.aimsAtFoe) {
      // The aim is one unit above the foe's pivot. From (1, 2) to (3, 3) the way is (2, 1), which
      // normalizes to about (0.894, 0.447).
      way = foe.transform().position() + Vec3(0, 1, 0) - box.transform().position();
      way = way / way.Length();
    }
    const Vec3 v = body->velocity();
    EXPECT_NEAR(v.x, way.x * speed, 1e-3f) << c.foeX << c.isBot;
    EXPECT_NEAR(v.y, way.y * speed, 1e-3f) << c.foeX << c.isBot;
    EXPECT_EQ(box.layer() == engine::Layers::NameToLayer("Target"), c.aimsAtFoe) << c.foeX;
    world.Destroy(hero.gameObject());
    world.Destroy(foe.gameObject());
    world.Destroy(box);
    world.Frame(1.0 / 60);
  }
}

TEST_F(CombatTest, StealthStopFreezesTheHeroAndEndsItsLevel) {
  PlayerController& hero = Hero(kOnFloor);
  // Slow motion and a held press are set up first, so the checks below show that StopMove resets
  // both.
  world.SetTimeScale(0.3f);
  hero.isInputDown = true;
  hero.StopMove();
  EXPECT_TRUE(PlayerController::isGameOver);
  EXPECT_FALSE(hero.canControl);
  EXPECT_FALSE(hero.isInputDown);
  EXPECT_TRUE(hero.rig->isKinematic());
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
}

TEST_F(CombatTest, TutorialSweepTurnsTheAimOverAThirdOfASecond) {
  PlayerController& hero = Hero(kOnFloor);
  hero.OnChangeRotTut3();
  // Nine frames in, the aim must be strictly between its ends, which rules out a jump. The next 15
  // frames bring the total to 0.4 seconds, past the third of a second the sweep takes.
  Run(0.15);
  EXPECT_GT(hero.vectorLookAt.x, 0.2f);
  EXPECT_LT(hero.vectorLookAt.x, 2.2f);
  Run(0.25);
  EXPECT_FLOAT_EQ(hero.vectorLookAt.x, 2.3f);
  EXPECT_FLOAT_EQ(hero.vectorLookAt.y, 1);
}

TEST_F(CombatTest, SwitchShotFromTheAirDropsTheHeroAndFromAFloorKeepsIt) {
  struct Case {
    ACTION_STATE from;
    bool falls;
  };
  for (const Case& c : {Case{ACTION_STATE::SEE_AIR, true}, Case{ACTION_STATE::SEE, false}}) {
    PlayerController& hero = Hero(kOnFloor);
    engine::Collider& sw = Volume("Switch", {4, 5, -6.9f});
    sw.gameObject().AddComponent<Vantor::View::GateSwitchView>();
    hero.targetObject = sw.transform();
    hero.hitPoint = sw.transform().position();
    hero.actionState = c.from;
    hero.countTimeHover = 10;
    hero.OnInputUp();
    // Called directly in place of the rope's arrival, so the outcome depends on the state the shot
    // was released from and not on the flight time.
    hero.OnRopeGoEnd();
    EXPECT_EQ(hero.isFail, c.falls) << static_cast<int>(c.from);
    EXPECT_FLOAT_EQ(hero.rig->velocity().y, c.falls ? GameData::VelocityFail() : 0.0f);
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
  }
}

TEST_F(CombatTest, PvpFighterSurvivesTwoHitsAndFallsToTheThird) {
  PlayerController& hero = Hero(kOnFloor);
  // A living bot, registered with the duel's scheduler as it starts.
  world.CreateObject("PvpMachine").AddComponent<Vantor::PvpMachine>();
  engine::GameObject& bot = world.CreateObject("Bot");
  // Kept inactive until isBot is set, so the component already sees the flag when it starts.
  bot.SetActive(false);
  bot.transform().SetPosition({4, 2.8f, -6.9f});
  bot.AddComponent<Vantor::Controller::BotPvp>()->isBot = true;
  bot.SetActive(true);
  world.Frame(1.0 / 60);
  engine::GameObject& bar = world.CreateObject("HpBar");
  // The fill is a child of the bar: the hits change its fillAmount, while the last one hides the
  // whole bar through the parent.
  engine::GameObject& fill = world.CreateObject("Fill", &bar.transform());
  hero.imgHp = *fill.AddComponent<engine::Image>();
  // Waits at least half a second, or a tenth longer than the hit state lasts if that is more, so
  // isOnHit has ended before the next hit.
  const float wait = std::max(0.5f, GameData::TimeOnHit() + 0.1f);
  // Each hit takes one third of the bar: 1 to 2/3, then 2/3 to 1/3.
  for (float expected : {2 / 3.0f, 1 / 3.0f}) {
    hero.OnHitPvp(bot.transform());
    EXPECT_TRUE(hero.isOnHit);
    EXPECT_EQ(hero.gameObject().layer(), engine::Layers::NameToLayer("PlayerBack"));
    Run(wait);
    EXPECT_NEAR(hero.imgHp->fillAmount, expected, 1e-4f);
    EXPECT_FALSE(hero.isOnHit);
    EXPECT_FALSE(hero.endPvp);
  }
  // The room's hand-made model has no renderer, so one is added before the last hit for the
  // grey-out to work on.
  auto* skin = hero.animController->gameObject().AddComponent<engine::MeshRenderer>();
  hero.animController->meshRenderer = *skin;
  hero.OnHitPvp(bot.transform());
  EXPECT_TRUE(hero.endPvp);
  ASSERT_TRUE(hero.playerMar);
  EXPECT_EQ(&skin->DrawMaterial(0), hero.playerMar.get());
  Run(0.25);
  EXPECT_NEAR(hero.playerMar->GetFloat("_GrayFactor"), 0.65f, 0.03f);
  EXPECT_TRUE(PlayerController::isGameOver);
  EXPECT_FALSE(bar.activeSelf());
  // After 1.35 seconds in total the fail screen is already up, well before the three seconds of an
  // ordinary death.
  Run(1.1);
  EXPECT_NEAR(hero.imgHp->fillAmount, 0, 1e-4f);
  EXPECT_EQ(Of("screen", "show", "fail").size(), 1u);
  EXPECT_EQ(hero.hp, 0);
}

}  // namespace
}  // namespace herotest
