// The goblin on a hand-built board: its pair of bombs, its empty-hand rules, the hits it takes
// and ignores, its remount and its ride to the next station.
#include <string>
#include <vector>

#include "../hero/HeroRoom.h"
#include "controller/boss/BossGolbin.h"
#include "controller/boss/GolbinBomb.h"
#include "controller/enemy/EnemyAttack.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "scene/Layers.h"
#include "scene/Resources.h"

namespace herotest {
namespace {

using Vantor::GameData;
using Vantor::Controller::BossGolbin;
using Vantor::Controller::EnemyAttack;
using Vantor::Controller::GolbinBomb;
using Vantor::Controller::PlayerController;

// Far enough from the hero on the floor that nothing of the goblin's touches him.
constexpr Vec3 kStation0{8, 8, -6.9f};
constexpr Vec3 kStation1{-8, 9, -6.9f};
constexpr Vec3 kStation2{0, 12, -6.9f};

class BossGolbinTest : public HeroRoom {
 protected:
  void SetUp() override {
    // A hit time longer than the fall back onto the board, so a remount comes inside it.
    tuning = {{"timeOnHit", 2.0}};
    HeroRoom::SetUp();
    world.Instantiate(*engine::Resources::LoadTemplate("Effects/ControlPool"));
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    world.Frame(1.0 / 60);
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      if (ev == "sound" && fields.value("name", "") == "Bomb") bangs.push_back(elapsed);
      if (ev == "boss" && fields.value("what", "") == "hit") hits.push_back(elapsed);
    });
  }

  engine::Transform& Marker(const char* name, Vec3 at) {
    engine::GameObject& m = world.CreateObject(name);
    m.transform().SetPosition(at);
    return m.transform();
  }

  // ContentBoss > Board (its "Board" trigger on a child) > Goblin > Hand, at station 0.
  BossGolbin& Goblin() {
    engine::GameObject& root = world.CreateObject("ContentBoss");
    root.transform().SetPosition(kStation0);
    engine::GameObject& board = world.CreateObject("Board", &root.transform());
    board.tag = "Board";
    auto* solid = board.AddComponent<engine::BoxCollider>();
    solid->SetSize({2, 0.3f, 1});
    solid->SetCenter({0, -0.15f, 0});
    solid->SetEnabled(false);
    engine::GameObject& hover = world.CreateObject("Hover", &board.transform());
    hover.tag = "Board";
    hover.SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    auto* trigger = hover.AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2, 0.4f, 1});
    engine::GameObject& o = world.CreateObject("Goblin", &board.transform());
    o.SetActive(false);
    o.tag = "Boss";
    o.SetLayer(engine::Layers::NameToLayer("Boss"));
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(2);
    body->SetFreezeRotation(true);
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.2f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0, 0.6f, 0});
    engine::GameObject& hand = world.CreateObject("Hand", &o.transform());
    hand.transform().SetLocalPosition({0.5f, 1.4f, 0});
    auto* goblin = o.AddComponent<BossGolbin>();
    goblin->contentBoss = root.transform();
    goblin->board = board.transform();
    goblin->contentBomb = hand.transform();
    goblin->rigidBody = *body;
    goblin->posOfBoss = {Marker("Station0", kStation0), Marker("Station1", kStation1),
                         Marker("Station2", kStation2)};
    o.SetActive(true);
    Step();
    return *goblin;
  }

  std::vector<GolbinBomb*> LiveBombs() {
    std::vector<GolbinBomb*> out;
    for (GolbinBomb* b : world.FindObjectsOfType<GolbinBomb>()) out.push_back(b);
    return out;
  }

  bool Mounted(BossGolbin& g) {
    return g.transform().parent() == g.board.Get() && g.board->parent() == g.contentBoss.Get();
  }

  void Step() {
    world.Frame(1.0 / 60);
    elapsed += 1.0 / 60;
  }
  void For(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) Step();
  }
  template <class F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::vector<double> bangs, hits;
  double elapsed = 0;
};

TEST_F(BossGolbinTest, ThrowSendsAPairTwoUnitsApartThatEachHomeFromTheirOwnArrival) {
  Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.StartAttack();
  ASSERT_TRUE(goblin.bomb);
  GolbinBomb* first = goblin.bomb->gameObject().GetComponent<GolbinBomb>();
  const Vec3 from = goblin.bomb->position();
  goblin.ThrowBomb();
  EXPECT_FALSE(goblin.bomb);
  // A new bomb in the hand before the pair arrives must not be the one set homing.
  goblin.StartAttack();
  ASSERT_TRUE(goblin.bomb);
  GolbinBomb* held = goblin.bomb->gameObject().GetComponent<GolbinBomb>();
  GolbinBomb* second = nullptr;
  for (GolbinBomb* b : LiveBombs())
    if (b != first && b != held) second = b;
  ASSERT_NE(second, nullptr);

  const auto [up, down] = BossGolbin::PairTargets(from, kOnFloor);
  EXPECT_NEAR((up - down).Length(), 2, 1e-5f);
  const double flight = (up - from).Length() / GameData::BombSpeed1();
  ASSERT_TRUE(Until([&] { return first->isThrow || second->isThrow; }, 3));
  EXPECT_TRUE(first->isThrow);
  EXPECT_TRUE(second->isThrow);
  EXPECT_FALSE(held->isThrow);
  EXPECT_NEAR(elapsed, flight + 1.0 / 60, 2.0 / 60);
  // Arrived together, one above the other (the homing has taken at most one frame's step).
  const Vec3 apart = first->transform().position() - second->transform().position();
  EXPECT_NEAR(apart.y, 2, 2 * GameData::BombSpeed2() / 60 + 1e-3f);
  EXPECT_NEAR(apart.x, 0, 2 * GameData::BombSpeed2() / 60 + 1e-3f);
}

TEST_F(BossGolbinTest, HandRulesNeverDropOrInventABomb) {
  Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.ThrowBomb();  // an event with nothing in the hand
  EXPECT_TRUE(LiveBombs().empty());
  goblin.StartAttack();
  engine::Transform* armed = goblin.bomb.Get();
  goblin.StartAttack();
  EXPECT_EQ(goblin.bomb.Get(), armed);
  EXPECT_EQ(LiveBombs().size(), 1u);
}

TEST_F(BossGolbinTest, KnockedBackBombCostsAPointAFifthOfASecondAfterItGoesOff) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("PlayerMove"));
  BossGolbin& goblin = Goblin();
  goblin.StartAttack();
  goblin.ThrowBomb();
  ASSERT_EQ(LiveBombs().size(), 2u);
  GolbinBomb* bomb = LiveBombs()[0];
  For(0.3);
  bomb->enemyAttack->OnTriggerBegin(*hero.gameObject().GetComponent<engine::CapsuleCollider>());
  ASSERT_TRUE(Until([&] { return !hits.empty(); }, 3));
  ASSERT_GE(bangs.size(), 1u);
  EXPECT_NEAR(hits[0] - bangs[0], 0.2, 2.0 / 60);
  EXPECT_EQ(goblin.hp, 2);
}

TEST_F(BossGolbinTest, HitsCountOnlyOutsideTheHitTimeAndTheRide) {
  Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.OnHit({}, true);
  EXPECT_EQ(goblin.hp, 2);
  EXPECT_TRUE(goblin.updatePos);
  // Back on the board before the hit time is over: a hit now is ignored and leaves it seated.
  ASSERT_TRUE(Until([&] { return Mounted(goblin); }, 1.9));
  EXPECT_LT(elapsed, GameData::TimeOnHit());
  EXPECT_FALSE(goblin.updatePos);
  goblin.OnHit({}, true);
  EXPECT_EQ(goblin.hp, 2);
  EXPECT_TRUE(Mounted(goblin));
  // The ride to station 1 starts when the hit time ends; hits on the way cost nothing.
  ASSERT_TRUE(Until([&] { return goblin.isMove; }, 3));
  For(0.6);
  ASSERT_TRUE(goblin.isMove);
  goblin.OnHit({}, true);
  EXPECT_EQ(goblin.hp, 2);
  ASSERT_TRUE(Until([&] { return !goblin.isMove; }, 1));
  EXPECT_TRUE(Mounted(goblin));
  EXPECT_NEAR((goblin.contentBoss->position() - kStation1).Length(), 0, 1e-3f);
  EXPECT_NEAR((goblin.transform().position() - kStation1).Length(), 0, 1e-3f);
  EXPECT_EQ(goblin.gameObject().layer(), engine::Layers::NameToLayer("Boss"));
  EXPECT_FALSE(goblin.isAttack);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BossGolbinTest, AHitWhileStillFallingAfterTheHitTimeCounts) {
  Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.OnHit({}, true);
  // The board drops far below: the goblin is still falling when the hit time ends.
  goblin.board->SetPosition({kStation0.x, -200, kStation0.z});
  For(GameData::TimeOnHit() + 0.1);
  ASSERT_FALSE(goblin.isOnHit);
  ASSERT_EQ(goblin.stateCollisionGroundOnHit, 1);
  goblin.OnHit({}, true);
  EXPECT_EQ(goblin.hp, 1);
}

TEST_F(BossGolbinTest, AtDeathTheBoardFallsGreyedAndBothGoLater) {
  Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.hp = 1;
  goblin.OnHit({}, true);
  EXPECT_FALSE(goblin.isAlive);
  engine::GameObject& board = goblin.board->gameObject();
  auto* body = board.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->constraints(), 0);
  EXPECT_EQ(board.layer(), engine::Layers::NameToLayer("Ragdoll"));
  EXPECT_TRUE(board.GetComponent<engine::BoxCollider>()->enabled());
  goblin.OnHit({}, true);
  EXPECT_EQ(board.GetComponents<engine::Rigidbody>().size(), 1u);
  const float y = goblin.board->position().y;
  For(1);
  EXPECT_LT(goblin.board->position().y, y - 1);
  // The kill's slow motion stretches the four seconds.
  EXPECT_TRUE(Until([&] { return !goblin.contentBoss->gameObject().activeSelf(); }, 10));
  EXPECT_FALSE(board.activeSelf());
}

TEST_F(BossGolbinTest, TurnsItsBoardNotItself) {
  PlayerController& hero = Hero(kOnFloor);
  BossGolbin& goblin = Goblin();
  goblin.RotateBoss();
  EXPECT_EQ(goblin.contentBoss->localScale().x, -1);
  hero.transform().SetPosition({20, 2.8f, -6.9f});
  goblin.RotateBoss();
  EXPECT_EQ(goblin.contentBoss->localScale().x, 1);
  EXPECT_EQ(goblin.transform().localScale().x, 1);
}

// As the rooms place it: the attack clip's events arm the hand and throw the pair, and a hit
// unseats it onto its board's trigger and back.
TEST_F(BossGolbinTest, ShippedGoblinThrowsFromItsClipAndRemountsItsBoard) {
  PlayerController& hero = Hero(kOnFloor);
  hero.isStartGame = true;
  engine::GameObject& carrier = world.Instantiate(
      *engine::Resources::LoadTemplate("Bosses/BossGolbin"), kStation0, engine::Quat::Identity());
  BossGolbin* goblin = carrier.GetComponentInChildren<BossGolbin>();
  ASSERT_NE(goblin, nullptr);
  ASSERT_EQ(goblin->posOfBoss.size(), 1u);
  goblin->posOfBoss.push_back(Marker("Station1", kStation1));
  goblin->posOfBoss.push_back(Marker("Station2", kStation2));
  Step();
  goblin->OnStartGame();
  EXPECT_FLOAT_EQ(goblin->timeEffectAttack, 1.2f);
  goblin->Attack();
  ASSERT_TRUE(Until([&] { return LiveBombs().size() == 2; }, 1.2));
  EXPECT_FALSE(goblin->bomb);
  for (GolbinBomb* b : LiveBombs()) EXPECT_EQ(b->transform().parent(), nullptr);
  ASSERT_TRUE(Until([&] { return !goblin->isAttack; }, 1.5));

  goblin->OnHit({}, true);
  EXPECT_EQ(goblin->hp, 2);
  EXPECT_FALSE(Mounted(*goblin));
  ASSERT_TRUE(Until([&] { return Mounted(*goblin); }, 3)) << goblin->transform().position().y;
  ASSERT_TRUE(Until([&] { return goblin->isMove; }, 3));
  ASSERT_TRUE(Until([&] { return !goblin->isMove; }, 2));
  EXPECT_NEAR((goblin->transform().position() - kStation1).Length(), 0, 0.2f);
}

}  // namespace
}  // namespace herotest
