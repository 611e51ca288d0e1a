// The goblin's bomb on its own: homing on a still hero, going off on the standing hero, and a
// knock-back that homing must not pull off its way home.
#include <string>
#include <vector>

#include "../hero/HeroRoom.h"
#include "controller/boss/BossController.h"
#include "controller/boss/GolbinBomb.h"
#include "controller/enemy/EnemyAttack.h"
#include "core/Trace.h"
#include "foundation/GameData.h"
#include "physics/CapsuleCollider.h"
#include "scene/Layers.h"
#include "scene/ObjectPool.h"
#include "scene/Resources.h"
#include "services/ControlPool.h"

namespace herotest {
namespace {

using Vantor::ControlPool;
using Vantor::GameData;
using Vantor::POOL_TYPE;
using Vantor::Controller::BossController;
using Vantor::Controller::EnemyAttack;
using Vantor::Controller::GolbinBomb;
using Vantor::Controller::PlayerController;

// Takes a bomb from the pool, frees it from its holder and sets it going in one of two ways: as a
// throw, through isThrow or OnThrow(), or as a contact, by calling its attack volume's trigger
// handler directly. Results are read from the bomb's position, its active state and the "Bomb"
// sounds caught from the trace. Tests that compare times must advance with Step(), since that is
// what moves the clock stamped on each bang.
class GolbinBombTest : public HeroRoom {
 protected:
  void SetUp() override {
    HeroRoom::SetUp();
    // The pool has to be in the world before Bomb() asks ControlPool::Instance() for one.
    world.Instantiate(*engine::Resources::LoadTemplate("Effects/ControlPool"));
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    world.Frame(1.0 / 60);
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      // Step() adds to elapsed only after the frame has run, so a bang in the very first step is
      // stamped 0. The two-frame tolerances below leave room for this.
      if (ev == "sound" && fields.value("name", "") == "Bomb") bangs.push_back(elapsed);
    });
  }

  // A shipped bomb from the pool, loose at `at`.
  GolbinBomb& Bomb(Vec3 at) {
    engine::GameObject& holder = world.CreateObject("Hand");
    engine::Transform* t =
        ControlPool::Instance()->CreatePoolByType(holder.transform(), POOL_TYPE::GOLBIN_BOMB);
    t->SetParent(nullptr, true);
    t->SetPosition(at);
    return *t->gameObject().GetComponent<GolbinBomb>();
  }

  EnemyAttack& VolumeOf(GolbinBomb& bomb) { return *bomb.enemyAttack.Get(); }

  void Step() {
    world.Frame(1.0 / 60);
    elapsed += 1.0 / 60;
  }

  std::vector<double> bangs;
  double elapsed = 0;
};

TEST_F(GolbinBombTest, HomingOnAStillHeroGoesOffWhenItReachesHim) {
  PlayerController& hero = Hero(kOnFloor);
  const Vec3 start = kOnFloor + Vec3(3, 4, 0);
  GolbinBomb& bomb = Bomb(start);
  bomb.isThrow = true;
  // The offset (3, 4, 0) is 5 units long, so the flight should take 5 / BombSpeed2() seconds.
  const double expected = (start - kOnFloor).Length() / GameData::BombSpeed2();
  float last = 1e9f;
  while (bomb.gameObject().activeSelf() && elapsed < expected + 1) {
    const float d = (bomb.transform().position() - hero.transform().position()).Length();
    EXPECT_LE(d, last);  // straight at him, never overshooting
    last = d;
    Step();
  }
  EXPECT_FALSE(bomb.gameObject().activeSelf());
  EXPECT_FALSE(bomb.isThrow);
  ASSERT_EQ(bangs.size(), 1u);
  EXPECT_NEAR(bangs[0], expected, 2.0 / 60);
  // last was measured before the final step, so it may exceed the explode distance by up to one
  // frame of travel.
  EXPECT_LT(last, GameData::BombSpeed2() / 60 + GolbinBomb::kExplodeDistance);
}

TEST_F(GolbinBombTest, HeldBombDoesNotHome) {
  Hero(kOnFloor);
  const Vec3 start = kOnFloor + Vec3(3, 4, 0);
  GolbinBomb& bomb = Bomb(start);
  // isThrow has not been set here, so half a second of frames must leave the bomb where it was
  // put.
  Run(0.5);
  EXPECT_NEAR((bomb.transform().position() - start).Length(), 0, 1e-5f);
  bomb.OnThrow();
  Run(0.2);
  EXPECT_GT((bomb.transform().position() - start).Length(), 0.5f);
}

TEST_F(GolbinBombTest, StandingHeroSetsItOffAndTheWholeBombGoesBack) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  // The hero's layer picks the outcome of the contact: "Player" sets the bomb off, while
  // "PlayerMove" in the next test knocks it back.
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
  GolbinBomb& bomb = Bomb(kOnFloor + Vec3(1, 0.5f, 0));
  engine::GameObject& boss = world.CreateObject("Boss");
  bomb.SetBoss(*boss.AddComponent<BossController>());
  VolumeOf(bomb).OnTriggerBegin(*hero.gameObject().GetComponent<engine::CapsuleCollider>());
  // No frame has run since the contact, so the bang and the return to the pool must both happen
  // within the handler call.
  EXPECT_EQ(bangs.size(), 1u);
  // Not only the volume's holder: the bomb itself must stop flying.
  EXPECT_FALSE(bomb.gameObject().activeSelf());
  EXPECT_FALSE(engine::ObjectPool::IsSpawned(bomb.gameObject()));
}

TEST_F(GolbinBombTest, KnockedBackItStopsHomingAndFliesStraightHome) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("PlayerMove"));
  engine::GameObject& goblin = world.CreateObject("Goblin");
  const Vec3 goblinAt{-6, 6, -6.9f};
  goblin.transform().SetPosition(goblinAt);
  auto* boss = goblin.AddComponent<BossController>();
  const Vec3 start = kOnFloor + Vec3(1.5f, 1, 0);
  GolbinBomb& bomb = Bomb(start);
  bomb.SetBoss(*boss);
  // Homing is switched on first, so the check after one step shows that the knock-back cleared it.
  bomb.isThrow = true;
  VolumeOf(bomb).OnTriggerBegin(*hero.gameObject().GetComponent<engine::CapsuleCollider>());
  ASSERT_TRUE(VolumeOf(bomb).isBack);
  Step();
  EXPECT_FALSE(bomb.isThrow);
  // The bomb flies to a point one unit above the goblin's position, not to the position itself.
  const Vec3 home = goblinAt + Vec3(0, 1, 0);
  const Vec3 way = (home - start) / (home - start).Length();
  while (bomb.gameObject().activeSelf() && elapsed < 3) {
    const Vec3 off = bomb.transform().position() - start;
    // Removes the part of the offset that lies along the path, leaving the sideways drift. With
    // way (1, 0, 0) and off (3, 0.5, 0), across is (0, 0.5, 0), which would fail.
    const Vec3 across = off - way * Vec3::Dot(off, way);
    EXPECT_LT(across.Length(), 1e-3f) << "at " << elapsed;
    Step();
  }
  EXPECT_FALSE(bomb.gameObject().activeSelf());
  ASSERT_EQ(bangs.size(), 1u);
  // BackDuration takes the distance to the goblin's own position, without the unit added for home.
  EXPECT_NEAR(bangs[0], EnemyAttack::BackDuration((start - goblinAt).Length()), 2.0 / 60);
}

}  // namespace
}  // namespace herotest
