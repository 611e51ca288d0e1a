// The Christmas duel's rules on a small room: who may strike whom, what a kill pays, what a
// candy adds, the hit points against explosions, the counting labels and the shatter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../controller/hero/HeroRoom.h"
#include "controller/enemy/EnemyAnimationController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "modes/xmas/CandyView.h"
#include "modes/xmas/EnemyXmasController.h"
#include "modes/xmas/PlayerXmasController.h"
#include "modes/xmas/RagdollXmas.h"
#include "modes/xmas/ThrowXmasEnemyController.h"
#include "modes/xmas/XmasLabel.h"
#include "modes/xmas/XmasScore.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Layers.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "view/MapView.h"

namespace herotest {
namespace {

using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;

// Each result feeds the next hit, so the fifth comes off the current score, not the first one: 10
// gives 8, then 6.4 becomes 6, then 4.8 becomes 4. A score of 1 gives 0.8 and so drops to 0.
TEST(XmasRules, ThrownHitsTakeAFifthEachTimeRoundedDown) {
  int score = 10;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) seen.push_back(score = XmasScore::Decayed(score));
  EXPECT_EQ(seen, (std::vector<int>{8, 6, 4}));
  EXPECT_EQ(XmasScore::Decayed(1), 0);
}

// The comparison is strict: 3 against 5 is red, while 5 against 5 is already green, in line with
// an equal hero being able to finish a foe.
TEST(XmasRules, ALabelIsRedOnlyWhileTheHeroIsWeaker) {
  struct Case {
    int hero, foe;
    bool red;
  } cases[] = {{3, 5, true}, {5, 5, false}, {7, 5, false}};
  for (const Case& c : cases) {
    const engine::Color color = XmasScore::LabelColor(c.hero, c.foe);
    EXPECT_EQ(color.r, c.red ? 1.0f : 0.0f);
    EXPECT_EQ(color.g, c.red ? 0.0f : 1.0f);
  }
}

TEST(XmasRules, BigFoesGetLabelsOfTheUsualSizeAndShardsReachTheHeroInHalfASecond) {
  EXPECT_FLOAT_EQ(XmasLabel::ScaleFor(1), 1);
  EXPECT_FLOAT_EQ(XmasLabel::ScaleFor(3), 0.5f);
  EXPECT_FLOAT_EQ(RagdollXmas::HomingFraction(0), 0);
  EXPECT_FLOAT_EQ(RagdollXmas::HomingFraction(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(RagdollXmas::HomingFraction(0.9f), 1);
}

// Extends the hero room with a floor, a map that the foes are registered in and one canvas that
// holds the labels. Each test then builds its own hero and foes with chosen scores.
class Duel : public HeroRoom {
 protected:
  void SetUp() override {
    HeroRoom::SetUp();
    Floor(2);
    map = world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
    canvas = &world.CreateObject("Labels");
    canvas->AddComponent<engine::Canvas>();
  }

  // A label as the templates have it: its own canvas with the number inside.
  engine::Text& Label(const std::string& name) {
    engine::GameObject& label = world.CreateObject(name, &canvas->transform());
    label.AddComponent<engine::Canvas>();
    return *world.CreateObject("Score", &label.transform()).AddComponent<engine::Text>();
  }

  // The hero is assembled while inactive, so its probe, score and label are in place before the
  // component wakes. One frame runs before isStart is set.
  PlayerXmasController& XmasHero(int score) {
    engine::GameObject& o = world.CreateObject("XmasHero");
    o.SetActive(false);
    o.tag = "Player";
    o.transform().SetPosition(kOnFloor);
    o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* hero = o.AddComponent<PlayerXmasController>();
    hero->playerCheck = &Probe();
    hero->score = score;
    hero->lbScore = &Label("HeroLabel");
    o.SetActive(true);
    world.Frame(1.0 / 60);
    hero->isStart = true;
    return *hero;
  }

  // Builds either kind of Christmas foe the same way, inactive until its score and label are set.
  // It joins the map only after its first frame, so a test that needs the room to go on after a
  // kill adds a second foe.
  template <class Foe>
  Foe& XmasFoe(int score, Vec3 at = {3, 2, -6.9f}) {
    engine::GameObject& o = world.CreateObject("XmasFoe");
    o.SetActive(false);
    o.tag = "Enemy";
    o.transform().SetPosition(at);
    auto* foe = o.AddComponent<Foe>();
    foe->score = score;
    foe->lbScore = &Label("FoeLabel");
    o.SetActive(true);
    world.Frame(1.0 / 60);
    map->AddEnemy(*foe);
    return *foe;
  }

  std::string Shown(const engine::Handle<engine::Text>& label) const { return label->text; }

  Vantor::View::MapView* map = nullptr;
  engine::GameObject* canvas = nullptr;
};

// The thrown hit also makes the kill possible: a hero of 9 is weaker than a foe of 10 but stronger
// than one of 8. The reward is still the starting 10, so the hero ends at 9 + 10 = 19 and not 17.
TEST_F(Duel, AHitNotByTheHeroLowersTheFoeButAKillStillPaysItsStartingScore) {
  PlayerXmasController& hero = XmasHero(9);
  auto& foe = XmasFoe<EnemyXmasController>(10);
  XmasFoe<EnemyXmasController>(1, {6, 2, -6.9f});  // keeps the room from ending
  foe.OnHit({1, 0, 0}, false);
  EXPECT_EQ(foe.GetScore(), 8);
  EXPECT_TRUE(foe.isAlive) << "a thrown hit does no damage";
  // The score has already changed; this gives the label time to catch up with it.
  Run(0.6);
  EXPECT_EQ(Shown(foe.lbScore), "8");
  foe.OnHit({1, 0, 0}, true);
  EXPECT_FALSE(foe.isAlive);
  EXPECT_EQ(hero.GetScore(), 19) << "the kill pays the score the foe started with";
  // activeInHierarchy also covers a label hidden through its parent canvas, which activeSelf on
  // the text would miss.
  EXPECT_FALSE(foe.lbScore->gameObject().activeInHierarchy());
}

// The blow asks for slow motion; while the hero's shot is held on that stronger foe, its own
// rule turns the request down, so only a foe met on the way slows the blow.
TEST_F(Duel, AWeakerHeroStrikingAFoeStartsOneCounterAttackAndTheFoeLives) {
  // Both cases pit 3 against 5 and differ only in checkEnemy, set by hand here in place of a real
  // shot. Without it the blow slows time to 0.1; with it the request is refused and time stays at
  // 1.
  struct Case {
    const char* name;
    bool aimedAt;
    float timeScale;
  } cases[] = {{"met on the way", false, 0.1f}, {"aimed at", true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerXmasController& hero = XmasHero(3);
    auto& foe = XmasFoe<EnemyXmasController>(5);
    if (c.aimedAt) hero.checkEnemy = foe.transform();
    foe.OnHit({1, 0, 0}, true);
    EXPECT_TRUE(foe.isAlive);
    EXPECT_TRUE(foe.onAttack);
    EXPECT_EQ(hero.gameObject().layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_FLOAT_EQ(world.timeScale(), c.timeScale);
    // A second strike lands while the counter-attack is still under way, and the foe must survive
    // that one too.
    foe.OnHit({1, 0, 0}, true);
    EXPECT_TRUE(foe.isAlive);
    // Both cases share one world, so the 0.1 left by the first must be undone here. The frame
    // after the Destroy calls lets the old pair go before the next hero is made.
    hero.SetTimeScale(1);
    world.Destroy(hero.gameObject());
    world.Destroy(foe.gameObject());
    world.Frame(1.0 / 60);
  }
}

// A tie counts as strong enough: 5 against 5 kills at once, without a counter-attack, and pays 5
// for a total of 10.
TEST_F(Duel, AnEqualHeroFinishesTheFoeAndItsLabelWasGreen) {
  PlayerXmasController& hero = XmasHero(5);
  auto& foe = XmasFoe<EnemyXmasController>(5);
  XmasFoe<EnemyXmasController>(1, {6, 2, -6.9f});
  Run(0.2);  // the hero's first check of the labels
  EXPECT_EQ(foe.lbScore->color.g, 1.0f);
  foe.OnHit({1, 0, 0}, true);
  EXPECT_FALSE(foe.isAlive);
  EXPECT_FALSE(foe.onAttack);
  EXPECT_EQ(hero.GetScore(), 10);
}

// Unlike the other foe, which answers a weaker hero with a counter-attack, the thrower kills it
// within the same OnHit call; no frame runs before the game is over.
TEST_F(Duel, AStrongerThrowerBlowsUpTheHeroThatStrikesIt) {
  PlayerXmasController& hero = XmasHero(2);
  auto& thrower = XmasFoe<ThrowXmasEnemyController>(6);
  thrower.OnHit({1, 0, 0}, true);
  EXPECT_TRUE(thrower.isAlive);
  EXPECT_TRUE(PlayerController::isGameOver) << "the hero is killed";
  EXPECT_FALSE(hero.lbScore->gameObject().activeInHierarchy());
}

TEST_F(Duel, ExplosionsKnockTheHeroDownTwiceThenKillItAndARevivesRestoresThree) {
  PlayerXmasController& hero = XmasHero(2);
  XmasFoe<EnemyXmasController>(9);
  std::vector<int> left;
  for (int i = 0; i < 2; ++i) {
    // No frame runs between the explosions, so each one costs its own hit point however close
    // together they come: 3 to 2, 2 to 1, and the third is fatal.
    hero.OnHit(hero.transform().position(), true);
    left.push_back(hero.hp);
    EXPECT_FALSE(PlayerController::isGameOver);
    EXPECT_EQ(hero.idleState, Vantor::Controller::IDLE_STATE::TURN_BACK);
  }
  EXPECT_EQ(left, (std::vector<int>{2, 1}));
  hero.OnHit(hero.transform().position(), true);
  EXPECT_TRUE(PlayerController::isGameOver) << "the third explosion is fatal";
  hero.Revive();
  EXPECT_EQ(hero.hp, 3);
  EXPECT_TRUE(hero.lbScore->gameObject().activeInHierarchy());
}

// On release, a target whose score is at least the hero's moves from enemyTarget to checkEnemy. A
// tie is held too, although an equal hero does kill when the strike lands.
TEST_F(Duel, AShotAtAFoeAtLeastAsStrongIsNoKillShotAndGetsNoSlowMotion) {
  struct Case {
    const char* name;
    int foeScore;
    bool held;  // the shot is moved to checkEnemy
  } cases[] = {{"weaker foe", 4, false}, {"equal foe", 5, true}, {"stronger foe", 9, true}};
  PlayerXmasController& hero = XmasHero(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& foe = XmasFoe<EnemyXmasController>(c.foeScore);
    hero.OnInputDown();
    // The target is set by hand between press and release, standing in for aiming; the release is
    // what sorts it into one field or the other.
    hero.enemyTarget = foe.transform();
    hero.OnInputUp();
    EXPECT_EQ(hero.CheckEnemy() == &foe.transform(), c.held);
    EXPECT_EQ(hero.enemyTarget.Get() == nullptr, c.held);
    // While a shot is held the request for 0.2 is turned down and time stays at 1; against the
    // weaker foe it goes through.
    hero.SetTimeScale(0.2f);
    EXPECT_EQ(world.timeScale(), c.held ? 1.0f : 0.2f);
    // The same hero serves every case, so time, action state and target are reset here. Left at
    // 0.2 by the weaker foe, time would make the next refused request look granted.
    hero.SetTimeScale(1);
    hero.actionState = Vantor::Controller::ACTION_STATE::IDLE;
    hero.enemyTarget.Reset();
    world.Destroy(foe.gameObject());
    world.Frame(1.0 / 60);
  }
}

// The shot's target may be anything the strike ray meets; only the Christmas foes have scores.
TEST_F(Duel, AShotAtAnythingButAChristmasFoeIsLeftAsItIs) {
  PlayerXmasController& hero = XmasHero(5);
  engine::GameObject& box = world.CreateObject("Box");
  box.tag = "Box";
  // A base EnemyController is an enemy without a Christmas score, so it must be passed over just
  // like the box: no score is found and checkEnemy stays empty.
  auto* plain = world.CreateObject("Plain").AddComponent<EnemyController>();
  for (engine::Transform* target : {&box.transform(), &plain->transform()}) {
    EXPECT_FALSE(XmasScore::Of(target->gameObject()).has_value());
    hero.OnInputDown();
    hero.enemyTarget = *target;
    hero.OnInputUp();
    EXPECT_EQ(hero.CheckEnemy(), nullptr);
    hero.actionState = Vantor::Controller::ACTION_STATE::IDLE;
  }
}

TEST_F(Duel, ACandyAddsItsScoreAndGoes) {
  PlayerXmasController& hero = XmasHero(2);
  XmasFoe<EnemyXmasController>(9);
  engine::GameObject& candyObj = world.CreateObject("Candy");
  auto* candy = candyObj.AddComponent<CandyView>();
  candy->score = 4;
  candy->lbScore = &Label("CandyLabel");
  // The tag and the collider sit on a child while CandyView is on the parent, so the hero has to
  // get from the touched collider to the candy above it, and the whole candy must go inactive, not
  // just the child.
  engine::GameObject& pickup = world.CreateObject("Pickup", &candyObj.transform());
  pickup.tag = "Candy";
  auto* trigger = pickup.AddComponent<engine::SphereCollider>();
  world.Frame(1.0 / 60);
  EXPECT_EQ(Shown(candy->lbScore), "+4");
  hero.OnTriggerBegin(*trigger);
  EXPECT_EQ(hero.GetScore(), 6);
  EXPECT_FALSE(candyObj.activeSelf());
}

// The hero's label waits 0.4 s of real time, then counts for 0.5 s, slow motion or not.
TEST_F(Duel, TheHerosLabelCountsAfterADelayOnRealTime) {
  PlayerXmasController& hero = XmasHero(2);
  XmasFoe<EnemyXmasController>(9);
  // At a quarter of normal speed the whole second of this test is only 0.25 s of game time, so a
  // label counting on game time would still read 2 at the end. On real time, 0.35 s is inside the
  // wait, 0.65 s is about halfway through the count and 1 s is past its end at 0.9 s.
  world.SetTimeScale(0.25f);
  hero.OnAddScore(10);
  EXPECT_EQ(hero.GetScore(), 12) << "the score itself changes at once";
  Run(0.35);
  EXPECT_EQ(Shown(hero.lbScore), "2");
  Run(0.3);
  const int mid = std::stoi(Shown(hero.lbScore));
  EXPECT_GT(mid, 2);
  EXPECT_LT(mid, 12);
  Run(0.35);
  EXPECT_EQ(Shown(hero.lbScore), "12");
  world.SetTimeScale(1);
}

// The body goes, the pieces scatter for 0.3 s, stop, home in on the hero, and are gone after
// 0.75 s in all.
TEST_F(Duel, AFallenFoeShattersAndItsPiecesHomeInOnTheHero) {
  PlayerXmasController& hero = XmasHero(2);
  engine::GameObject& foe = world.CreateObject("Foe");
  foe.transform().SetPosition({3, 3, -6.9f});
  auto* doll = foe.AddComponent<RagdollXmas>();
  engine::GameObject& breaks = world.CreateObject("Breaks", &foe.transform());
  // The container starts hidden under the body; ActiveRagdoll must both show it and detach it, so
  // that the pieces no longer depend on the body.
  breaks.SetActive(false);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& piece = world.CreateObject("Piece", &breaks.transform());
    piece.transform().SetLocalPosition({0.1f * i, 0.5f, 0});
    piece.transform().SetLocalScale({0.16f, 0.16f, 0.16f});
    auto* rb = piece.AddComponent<engine::Rigidbody>();
    // Gravity starts off, so finding it on after ActiveRagdoll shows that the call turned it on
    // for the scatter.
    rb->SetUseGravity(false);
    piece.AddComponent<engine::BoxCollider>();
    doll->breaksElement.emplace_back(rb);
  }
  doll->breakContainer = breaks;
  world.Frame(1.0 / 60);

  doll->ActiveRagdoll(1, 1);
  EXPECT_TRUE(breaks.activeSelf());
  EXPECT_EQ(breaks.transform().parent(), nullptr) << "the pieces leave the body";
  EXPECT_TRUE(doll->breaksElement[0]->useGravity());
  EXPECT_EQ(doll->breaksElement[0]->gameObject().layer(), engine::Layers::NameToLayer("Ragdoll"));
  // Just past the 0.3 s scatter: gravity is off again and isMove marks the homing phase.
  Run(0.32);
  EXPECT_TRUE(doll->isMove);
  EXPECT_FALSE(doll->breaksElement[0]->useGravity());
  Run(0.3);
  const Vec3 target = hero.transform().position();
  for (const auto& rb : doll->breaksElement)
    EXPECT_LT((rb->transform().position() - target).Length(), 0.1f) << "home on the hero";
  // This brings the total to 0.82 s, past the 0.75 s at which the container is hidden.
  Run(0.2);
  EXPECT_FALSE(breaks.activeSelf());
}

}  // namespace
}  // namespace herotest
