// The boss cycle on the shipped base boss: energy and attack timing, the three hits and the
// stations, the landing and hit time in either order, the hit guard, the overlay guard, the
// idle cycle and the knock-back layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../hero/HeroRoom.h"
#include "anim/Animator.h"
#include "controller/boss/BossAnimationController.h"
#include "controller/boss/BossController.h"
#include "controller/CameraShake.h"
#include "foundation/GameData.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "services/FxComboView.h"
#include "ui/GamePlayScreen.h"
#include "ui/Image.h"
#include "ui/UIManager.h"
#include "view/ExplosionView.h"
#include "view/MapView.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Vantor::Controller::BossAnimationController;
using Vantor::Controller::BossController;
using Vantor::Controller::PlayerController;

constexpr double kFrame = 1.0 / 60;
constexpr Vec3 kStart{1.5f, 0, -6.9f};
// The boss's first station is its own; these two are appended after it, so the first hit sends it
// to kStation1 and the second to kStation2.
constexpr Vec3 kStation1{-2.5f, 0, -6.9f};
constexpr Vec3 kStation2{4.5f, 0, -6.9f};

class BossRoom : public herotest::HeroRoom {
 protected:
  // Set in the constructor because googletest runs it before SetUp, so the value is in place when
  // the room is built. Three seconds makes the energy bar easy to reckon with: one second is a
  // third.
  BossRoom() { tuning["timeBossAttack"] = 3; }

  void SetUp() override {
    HeroRoom::SetUp();
    // Keeps the game's "boss" trace events and stamps each with the world's time, which lets tests
    // check when something happened as well as how often. The writer captures this fixture, so it
    // is valid only as long as the test object lives.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      if (ev == "boss") {
        nlohmann::json e = fields;
        e["time"] = world.time();
        bossEvents.push_back(e);
      }
    });
    Floor(0, 0, 40);
  }

  // A started hero standing at `pos`.
  PlayerController& StartedHero(Vec3 pos, bool withBody = false) {
    PlayerController& hero = Hero(pos, false, withBody);
    hero.isStartGame = true;
    return hero;
  }

  // The shipped base boss standing at kStart, with its two later stations; play started.
  BossController& Boss() {
    GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Bosses/Boss"));
    o.transform().SetPosition(kStart);
    auto* boss = o.GetComponent<BossController>();
    // The template brings one station; these two make up the three that a boss needs.
    for (Vec3 at : {kStation1, kStation2}) {
      GameObject& station = world.CreateObject("Station");
      station.transform().SetPosition(at);
      boss->posOfBoss.emplace_back(&station.transform());
    }
    // The boss gets a frame to set itself up before play starts, the same order that the sight
    // test walks through step by step.
    world.Frame(kFrame);
    boss->OnStartGame();
    return *boss;
  }

  void RunScaled(double seconds) {
    // The small allowance absorbs rounding in the summed frame times. 0.05 s is three frames;
    // without it, a sum a hair short of the end would cost a fourth, which matters in the tests of
    // short guards.
    const double end = world.time() + seconds - 1e-6;
    while (world.time() < end) world.Frame(kFrame);
  }

  // Runs frames until `done` holds (at most `limit` seconds); the time it took.
  template <class F>
  double RunUntil(F done, double limit = 5) {
    // The condition is checked before the first frame, so the result is 0 when it already holds.
    // Reaching the limit is no failure in itself: callers have to assert the condition afterwards.
    const double start = world.time();
    while (!done() && world.time() - start < limit) world.Frame(kFrame);
    return world.time() - start;
  }

  // Returns copies in the order of arrival. An event without a "what" field matches no name asked
  // for here.
  std::vector<nlohmann::json> Events(const std::string& what) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : bossEvents)
      if (e.value("what", "") == what) out.push_back(e);
    return out;
  }

  static float Fill(const engine::Handle<engine::Image>& bar) { return bar->fillAmount; }

  // The hit is over, the boss has jumped and landed on its station.
  void SettleAfterHit(BossController& boss) {
    // isAttack covers more than the boss's own blow: it stays set through the hit reaction and the
    // jump, so its clearing marks the end of the whole sequence. The extra tenth of a second lets
    // the boss settle on the ground.
    RunUntil([&] { return !boss.isAttack; }, 6);
    RunScaled(0.1);
  }

  // Grows over the whole test; a test that plays several rounds and counts events has to clear it
  // between them.
  std::vector<nlohmann::json> bossEvents;
};

TEST_F(BossRoom, SightTakesTheBoxDepthWholeAndHidesUntilPlayStarts) {
  GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Bosses/Boss"));
  auto* boss = o.GetComponent<BossController>();
  // The sight distance is read off the collider during this first frame, and the collider's object
  // is then off until OnStartGame.
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(boss->distanceSee, 8) << "the box's z size, no margin";
  EXPECT_FALSE(boss->seeCollider->gameObject().activeSelf());
  boss->OnStartGame();
  EXPECT_TRUE(boss->seeCollider->gameObject().activeSelf());
  EXPECT_TRUE(boss->onStartGame);
}

TEST_F(BossRoom, ASeenHeroIsAttackedAfterTheChargeEvenOnceHeLeft) {
  struct Case {
    const char* what;
    bool leaves;
  };
  for (const Case& c : {Case{"stays in sight", false}, Case{"leaves after a second", true}}) {
    SCOPED_TRACE(c.what);
    bossEvents.clear();
    PlayerController& hero = StartedHero({-1, 0.8f, -6.9f});
    BossController& boss = Boss();
    const double seen = world.time();
    // Sight is reported by calling the boss directly, so the charge starts at a known moment and
    // does not depend on the hero touching the sight box.
    boss.SeePlayer(hero.transform());
    RunScaled(1);
    EXPECT_NEAR(Fill(boss.imgEnergy), 1.0f / 3, 0.02f) << "a third full after one of three seconds";
    if (c.leaves) boss.PlayerExit();
    // 3.2 s have now passed since the hero was seen: enough for one attack at 3 s, too few for a
    // second.
    RunScaled(2.2);
    auto attacks = Events("attack");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_NEAR(attacks[0]["time"].get<double>() - seen, 3, 2 * kFrame);
    EXPECT_TRUE(boss.isAttack);
    // The attack is already about 0.2 s old, so this wait ends about 0.2 s after it does. A boss
    // that still sees the hero has by then refilled some 0.2 / 3 = 0.07 of the bar, hence the
    // limit of 0.1 below.
    RunScaled(boss.timeEffectAttack);
    EXPECT_FALSE(boss.isAttack);
    // The attack's end empties the bar; seeing the hero, it starts filling again.
    EXPECT_LT(Fill(boss.imgEnergy), c.leaves ? 1e-6f : 0.1f);
    // Both are switched off so that the next round's pair does not meet them in the same world.
    hero.gameObject().SetActive(false);
    boss.gameObject().SetActive(false);
  }
}

TEST_F(BossRoom, NothingChargesAfterTheGameIsOver) {
  PlayerController& hero = StartedHero({-1, 0.8f, -6.9f});
  BossController& boss = Boss();
  boss.SeePlayer(hero.transform());
  RunScaled(1);
  PlayerController::isGameOver = true;
  // The charge needed only two more seconds, so four would have shown an attack.
  RunScaled(4);
  EXPECT_TRUE(Events("attack").empty());
  EXPECT_EQ(boss.state, 0) << "lets the hero go every frame";
  EXPECT_NEAR(boss.countTime, 1, 0.05f) << "and gathers no more energy";
}

TEST_F(BossRoom, HitsSendItToTheStationsAndTheThirdKillsItWhereItStands) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  const std::vector<Vec3> stations = {kStation1, kStation2};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    boss.OnHit({1, 0, 0}, true);
    EXPECT_EQ(boss.gameObject().layer(), engine::Layers::NameToLayer("PlayerBack"));
    // The bar glides to its new value rather than jumping, so it is read after 0.45 s: 2/3 after
    // the first hit, 1/3 after the second.
    RunScaled(0.45);
    EXPECT_NEAR(Fill(boss.imgHp), (2.0f - i) / 3, 1e-4f);
    SettleAfterHit(boss);
    EXPECT_NEAR(boss.transform().position().x, stations[i].x, 0.05f);
    EXPECT_NEAR(boss.transform().position().y, stations[i].y, 0.05f);
    // The layer and the kinematic flag are changed for the knock-back and the jump; both have to
    // be back, or the boss could not be struck normally at its new place.
    EXPECT_EQ(boss.gameObject().layer(), engine::Layers::NameToLayer("Boss"));
    EXPECT_FALSE(boss.rigidBody->isKinematic());
  }
  const Vec3 before = boss.transform().position();
  boss.OnHit({1, 0, 0}, true);
  EXPECT_FALSE(boss.isAlive);
  EXPECT_EQ(boss.gameObject().layer(), engine::Layers::NameToLayer("EnemyDie"));
  RunScaled(0.5);
  EXPECT_NEAR(Fill(boss.imgHp), 0, 1e-4f);
  EXPECT_NEAR((boss.transform().position() - before).Length(), 0, 1e-3f);
  ASSERT_TRUE(boss.enemyMar);
  EXPECT_NEAR(boss.enemyMar->GetFloat("_GrayFactor"), 1.0f, 0.05f) << "greyed in half a second";
  std::vector<int> hps;
  for (const auto& e : Events("hit")) hps.push_back(e["hp"].get<int>());
  // The trace carries the points left after each hit, so three hits read 2, 1, 0.
  EXPECT_EQ(hps, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Events("die").size(), 1u);
  // With the half second above this makes 4.1 s since the death, just past the four at which the
  // boss is switched off.
  RunScaled(3.6);
  EXPECT_FALSE(boss.gameObject().activeSelf()) << "switched off four seconds after death";
  boss.OnHit({1, 0, 0}, true);
  EXPECT_EQ(Events("hit").size(), 3u) << "a dead boss takes no hit";
}

TEST_F(BossRoom, TwoHitsInOneHitReactionCostOnePoint) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  boss.OnHit({1, 0, 0}, true);
  RunScaled(0.05);
  boss.OnHit({1, 0, 0}, true);
  EXPECT_EQ(boss.hp, 2);
  // The refused hit leaves no trace event either, so counting "hit" events counts points lost.
  EXPECT_EQ(Events("hit").size(), 1u);
}

TEST_F(BossRoom, TheOverlayIgnoresChangesWithinATenthOfASecond) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  // Lets the guard's tenth of a second run out, so that the first change below is sure to be
  // taken.
  RunScaled(0.2);
  BossAnimationController& animation = *boss.animController;
  engine::Animator& overlay = *animation.animHit;
  animation.OnHit(true);
  RunScaled(0.05);
  EXPECT_TRUE(overlay.GetCurrentStateInfo(0).IsName("OnHit"));
  animation.OnHit(false);
  RunScaled(kFrame);
  EXPECT_TRUE(animation.isOnHit) << "0.05 s after the last change";
  EXPECT_TRUE(overlay.GetCurrentStateInfo(0).IsName("OnHit"));
  RunScaled(0.05);
  // The overlay was last changed 0.05 + 0.017 + 0.05 = 0.117 s ago, so this call is accepted. The
  // refused call came only 0.067 s ago: a refusal does not start the wait anew.
  animation.OnHit(false);
  RunScaled(kFrame);
  EXPECT_FALSE(animation.isOnHit);
  EXPECT_TRUE(overlay.GetCurrentStateInfo(0).IsName("OnNormal"));
}

TEST_F(BossRoom, TheFirstIdleClipPlaysTwiceThenTheSecondOnce) {
  BossController& boss = Boss();
  engine::Animator& body = *boss.animController->anim;
  // A transcript of the idle passes: one entry for each state entered or pass begun, kept
  // when it played a good part of its clip (the pass begun as a trigger cuts it is not).
  struct Pass {
    std::string name;
    float played;
  };
  std::vector<Pass> seen;
  int lastPass = -1;
  for (int i = 0; i < static_cast<int>(9.5 / kFrame); ++i) {
    world.Frame(kFrame);
    // During a blend the current state is still the one being left, so those frames are skipped to
    // keep the transcript to settled states.
    if (body.IsInTransition(0)) continue;
    const auto info = body.GetCurrentStateInfo(0);
    // normalizedTime counts whole passes before the point and progress after it: 1.3 is the second
    // pass, 0.3 of the way through.
    const int pass = static_cast<int>(std::floor(info.normalizedTime));
    const float part = info.normalizedTime - static_cast<float>(pass);
    // The name alone would not do, since two passes of Idle1 in a row share it; the pass number
    // tells them apart.
    if (seen.empty() || info.name != seen.back().name || pass != lastPass) {
      seen.push_back({info.name, part});
    } else {
      seen.back().played = std::max(seen.back().played, part);
    }
    lastPass = pass;
  }
  std::vector<std::string> passes;
  for (const Pass& p : seen)
    if (p.played > 0.25f) passes.push_back(p.name);
  // An ASSERT, because the comparison below takes six elements and would run past the end of a
  // shorter list.
  ASSERT_GE(passes.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(passes.begin(), passes.begin() + 6),
            (std::vector<std::string>{"Idle1", "Idle1", "Idle2", "Idle1", "Idle1", "Idle2"}));
}

// The knock-back layer lets the hero through: a hero body crossing the boss strikes it while it
// stands, but not in its station jump.
TEST_F(BossRoom, AHeroFlyingThroughItInItsStationJumpCostsNothing) {
  PlayerController& hero = StartedHero({-6, 0.8f, -6.9f}, true);
  // Tag and layer are those of a hero in flight; a later test tags its hero "Player" to be the
  // victim instead.
  hero.gameObject().tag = "PlayerMove";
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("PlayerMove"));
  BossController& boss = Boss();
  // Carries the hero from 2 units left of the point to 2 units right of it: 8 units a second for
  // 30 frames is 4 units. The velocity is set anew each frame so that a contact cannot stop the
  // flight, and gravity is off to keep it level.
  auto flyThrough = [&](Vec3 at) {
    hero.transform().SetPosition(at + Vec3{-2, 1.2f, 0});
    engine::Rigidbody& body = *hero.gameObject().GetComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
      body.SetVelocity({8, 0, 0});
      world.Frame(kFrame);
    }
    body.SetVelocity({0, 0, 0});
    hero.transform().SetPosition({-6, 0.8f, -6.9f});
  };
  flyThrough(boss.transform().position());
  // This first flight proves that the crossing does strike, without which the unchanged points
  // after the second would mean nothing.
  ASSERT_EQ(boss.hp, 2) << "standing, the boss is struck";
  // The body is kinematic only during the station jump in this sequence, so the flag serves as the
  // sign that the jump has begun.
  RunUntil([&] { return boss.rigidBody->isKinematic(); }, 4);
  ASSERT_TRUE(boss.rigidBody->isKinematic()) << "the station jump began";
  RunScaled(0.2);
  flyThrough(boss.transform().position());
  EXPECT_EQ(boss.hp, 2);
  SettleAfterHit(boss);
  EXPECT_FALSE(boss.rigidBody->isKinematic()) << "landed on its station, not held in mid-air";
  EXPECT_NEAR(boss.transform().position().x, kStation1.x, 0.05f);
}

// The landing and the end of the hit time, in either order: the jump waits for both and
// comes 0.45 s after the later one.
class HitTimeRoom : public BossRoom, public ::testing::WithParamInterface<float> {
 protected:
  // The base constructor has already run, so both tuning values are set before SetUp.
  HitTimeRoom() { tuning["timeOnHit"] = GetParam(); }
};

TEST_P(HitTimeRoom, TheJumpComesAfterTheLandingAndTheHitTime) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  const double hit = world.time();
  boss.OnHit({1, 0, 0}, true);
  double landed = -1;
  double jumped = -1;
  while (world.time() - hit < 5 && jumped < 0) {
    world.Frame(kFrame);
    // The state 2 marks the landing after a hit. Only the first sighting is kept, and -1 stands
    // for "not yet" in both times.
    if (landed < 0 && boss.stateCollisionGroundOnHit == 2) landed = world.time() - hit;
    if (boss.rigidBody->isKinematic()) jumped = world.time() - hit;
  }
  ASSERT_GT(landed, 0.2) << "falls after the knock-back";
  ASSERT_GT(jumped, 0);
  // With a hit time of 2 s the jump is due at about 2.45 s; with 0.1 s it is due 0.45 s after the
  // landing, whenever that was.
  const double later = std::max<double>(landed, GetParam());
  EXPECT_NEAR(jumped, later + 0.45, 2 * kFrame);
}

// 0.1 s ends before the boss lands, 2 s after.
INSTANTIATE_TEST_SUITE_P(LandingFirstOrHitTimeFirst, HitTimeRoom, ::testing::Values(0.1f, 2.0f));

TEST_F(BossRoom, AStationOrHitPointsMissingIsAFaultNamingTheBoss) {
  // Made straight from the template, since Boss() would add the missing stations.
  GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Bosses/Boss"));
  auto* boss = o.GetComponent<BossController>();
  EXPECT_EQ(boss->ContentFault(), "has 1 of its 3 stations");
  boss->hp = 5;
  // Both faults are gathered into one text, the hit points first, so an author sees them together.
  EXPECT_EQ(boss->ContentFault(), "has hp 5; a boss has 3, and has 1 of its 3 stations");
  for (int i = 0; i < 2; ++i) boss->posOfBoss.emplace_back(&world.CreateObject("S").transform());
  boss->hp = 3;
  EXPECT_EQ(boss->ContentFault(), "");
}

}  // namespace

namespace {

TEST_F(BossRoom, ADeathOutsideTutorialRoomsCountsOnTheStreakTheHudAndShakesTheCamera) {
  auto* hud = world.CreateObject("HUD").AddComponent<Vantor::UI::GamePlayScreen>();
  // The HUD is built by hand here, so it has to be registered with the UI manager for the death to
  // find it.
  Vantor::UI::UIManager::Instance()->gamePlayScreen = *hud;
  Vantor::FxComboView& streak = *Vantor::FxComboView::Instance();
  auto* shake = world.CreateObject("Camera").AddComponent<Vantor::Controller::CameraShake>();
  StartedHero({-6, 0.8f, -6.9f});
  for (bool tutorialRoom : {false, true}) {
    SCOPED_TRACE(tutorialRoom);
    Vantor::View::MapView::Instance()->isTutorial = tutorialRoom;
    // The counters carry over from one round to the next, so each round compares with its own
    // start.
    const int combo = streak.combo, kills = hud->numbOfKill;
    BossController& boss = Boss();
    boss.hp = 1;
    shake->shakeDuration = 0;
    boss.OnHit({1, 0, 0}, true);
    EXPECT_FALSE(boss.isAlive);
    // The shake is expected in tutorial rooms too; the streak and the kill count are what they
    // leave out.
    EXPECT_FLOAT_EQ(shake->shakeDuration, Vantor::GameData::TimeCameraShake());
    EXPECT_FALSE(boss.Canvas()->gameObject().activeSelf()) << "the bars go with it";
    const int expected = tutorialRoom ? 0 : 1;
    EXPECT_EQ(streak.combo - combo, expected);
    EXPECT_EQ(hud->numbOfKill - kills, expected);
  }
}

TEST_F(BossRoom, AnExplosionSentBackHitsTheBossAFifthOfASecondLater) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  auto* blast = world.CreateObject("Blast").AddComponent<Vantor::ExplosionView>();
  blast->OnHitBoss(boss, {-1, 0, 0});
  // The two waits bracket the delay: nothing at 0.15 s, struck by 0.25 s.
  RunScaled(0.15);
  EXPECT_EQ(boss.hp, 3);
  RunScaled(0.1);
  EXPECT_EQ(boss.hp, 2);
  EXPECT_EQ(Events("hit").size(), 1u);
}

}  // namespace

namespace {

// The attack volume hurts a hero it catches, but not once the boss is dead (a boss killed in
// mid-blow leaves it on, and its ragdoll switches the volume's collider back on), even while
// a foot soldier still keeps the room going.
TEST_F(BossRoom, TheStrikeKillsAHeroInReachUnlessTheBossIsDead) {
  Foe({-12, 0, -6.9f});
  for (bool bossDead : {false, true}) {
    SCOPED_TRACE(bossDead);
    // The flag is static and the first round ends with it set; left alone, it would spoil the
    // second.
    PlayerController::isGameOver = false;
    BossController& boss = Boss();
    engine::Transform& strike = *boss.transform().Find("Model/Strike");
    PlayerController& hero = StartedHero(strike.position() - Vec3{0, 0.9f, 0}, true);
    hero.gameObject().tag = "Player";
    if (bossDead) {
      boss.hp = 1;
      boss.OnHit({1, 0, 0}, true);
    }
    // The volume is switched on by hand, so the hero standing in it is caught without waiting for
    // a charge, and a dead boss can be given a live volume.
    strike.gameObject().SetActive(true);
    RunScaled(0.1);
    EXPECT_EQ(PlayerController::isGameOver, !bossDead);
    hero.gameObject().SetActive(false);
    boss.gameObject().SetActive(false);
  }
}

}  // namespace

namespace {

// An explosion is no body contact: it can reach the boss in its station jump. The jump is cut
// short, the boss falls again and goes on to the station of its new hit points.
TEST_F(BossRoom, AHitInItsStationJumpDropsItAndItJumpsOnToTheNextStation) {
  StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  boss.OnHit({1, 0, 0}, false);
  RunUntil([&] { return boss.rigidBody->isKinematic(); }, 4);
  RunScaled(0.2);
  ASSERT_GT(boss.transform().position().y, 0.5f) << "in mid-jump";
  boss.OnHit({1, 0, 0}, false);
  // Unlike a second hit during the hit reaction, one in the jump does cost a point.
  EXPECT_EQ(boss.hp, 1);
  // The jump's hold on the body is released at once, so the boss can fall, land and go through the
  // usual wait again.
  EXPECT_FALSE(boss.rigidBody->isKinematic());
  SettleAfterHit(boss);
  // The station follows from the points left, so the boss goes to the second one although it never
  // reached the first.
  EXPECT_NEAR(boss.transform().position().x, kStation2.x, 0.05f);
  EXPECT_NEAR(boss.transform().position().y, kStation2.y, 0.05f);
}

}  // namespace

namespace {

TEST_F(BossRoom, TheBarsFollowTheBossWithoutTurningWithIt) {
  PlayerController& hero = StartedHero({-6, 0.8f, -6.9f});
  BossController& boss = Boss();
  engine::Transform& canvas = *boss.Canvas();
  EXPECT_EQ(canvas.gameObject().name, "Canvas");
  EXPECT_EQ(canvas.parent(), nullptr) << "detached from the boss";
  // Measured once at the start; the boss then moves and turns, and the bars have to keep this same
  // distance.
  const Vec3 offset = canvas.position() - boss.transform().position();
  EXPECT_GT(offset.y, 2.5f) << "over its head";
  const engine::Quat turned = canvas.rotation();
  for (float heroX : {6.0f, -6.0f}) {
    hero.transform().SetPosition({heroX, 0.8f, -6.9f});
    boss.transform().SetPosition(boss.transform().position() + Vec3{0.5f, 0, 0});
    RunScaled(0.1);
    EXPECT_FLOAT_EQ(boss.transform().localScale().z, heroX > 0 ? 1 : -1) << "faces the hero";
    EXPECT_NEAR((canvas.position() - boss.transform().position() - offset).Length(), 0, 0.01f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::fabs(engine::Quat::Dot(canvas.rotation(), turned)), 1, 1e-5f);
    EXPECT_GT(canvas.localScale().z, 0) << "never mirrored";
  }
}

}  // namespace
