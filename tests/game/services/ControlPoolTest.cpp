/*
 * Checks the effect pool from stocking to reuse, first with templates made in code and then with
 * the catalogue from content. A test fills the rows and lets one frame pass so the pool stocks
 * itself, then takes instances by type and gives them back by hand or through their own timer.
 * Whether an instance counts as handed out or idle is tracked by the engine's object pool, which
 * the tests query to see where it went. The timer tests add a template that returns itself and
 * stop just before and just after its deadline.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "physics/PhysicsSettings.h"
#include "scene/ObjectPool.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/AutoDestroy.h"
#include "services/ControlPool.h"

using engine::GameObject;
using engine::ObjectPool::IdleCount;
using engine::ObjectPool::IsSpawned;
using Vantor::AutoDestroy;
using Vantor::ControlPool;
using Vantor::ItemPool;
using Vantor::POOL_TYPE;

namespace {

// A play scene with a catalogue of code-made templates and a parent to spawn under.
class PoolScene : public ::testing::Test {
 protected:
  engine::World world;
  GameObject& parent = world.CreateObject("Enemy");

  // Templates are created detached so they serve only as a source for copies and do not appear in
  // the scene next to them.
  GameObject& Template(const std::string& name) { return world.CreateDetached(name); }

  // The rows are assigned before the frame, as the start-up that reads them happens there. The
  // reference stays valid as long as the world keeps the pool object.
  ControlPool& MakePool(std::vector<ItemPool> rows) {
    auto* pool = world.CreateObject("ControlPool").AddComponent<ControlPool>();
    pool->listPool = std::move(rows);
    world.Frame(1.0 / 60);  // the pool builds its pools when it starts
    return *pool;
  }

  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }
};

// The stock must wait switched off under a shared holder. The template has to stay active itself,
// even though its copies are inactive.
TEST_F(PoolScene, StartPreCreatesInactiveCopiesUnderTheHolder) {
  GameObject& blood = Template("Blood");
  ControlPool& pool = MakePool({{POOL_TYPE::FX_BLOOD, 3, &blood}});

  EXPECT_EQ(IdleCount(blood), 3);
  engine::Transform& holder = engine::ObjectPool::Holder().transform();
  EXPECT_EQ(holder.gameObject().name, "ObjectPool");
  ASSERT_EQ(holder.childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(holder.GetChild(i)->gameObject().activeSelf());
    EXPECT_EQ(holder.GetChild(i)->gameObject().name, "Blood");
  }
  EXPECT_TRUE(blood.activeSelf()) << "the template's own state is restored";

  // Building may be repeated safely for the count: a second pass over the same row must leave 3
  // idle copies, not 6.
  pool.CreateObjectPoolInGame();
  EXPECT_EQ(IdleCount(blood), 3) << "building again leaves existing pools alone";
}

// Lookup goes by the first matching row, and a type without a row falls back to row 0. Callers
// therefore get an object even for an unlisted type, so a wrong effect on screen can mean a
// missing row.
TEST_F(PoolScene, UnknownTypeHandsOutTheFirstRowAndTheFirstOfTwoRowsWins) {
  GameObject& hit = Template("Hit");
  GameObject& blood = Template("Blood");
  GameObject& otherBlood = Template("OtherBlood");
  ControlPool& pool = MakePool({{POOL_TYPE::FX_HIT, 1, &hit},
                                {POOL_TYPE::FX_BLOOD, 1, &blood},
                                {POOL_TYPE::FX_BLOOD, 1, &otherBlood}});

  struct Case {
    POOL_TYPE type;
    const char* expected;
  } cases[] = {{POOL_TYPE::FX_CANDY, "Hit"},
               {POOL_TYPE::FX_BLOOD, "Blood"},
               {POOL_TYPE::FX_BLOOD, "Blood"},
               {POOL_TYPE::FX_HIT, "Hit"}};
  // Nothing is returned between the cases, so the second Blood and the second Hit come after their
  // one-copy pools have run out and are fresh copies.
  for (const Case& c : cases) {
    GameObject* got = pool.CreatePoolByType(parent, c.type);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, c.expected) << static_cast<int>(c.type);
    EXPECT_TRUE(IsSpawned(*got));
  }
  EXPECT_EQ(IdleCount(otherBlood), 1) << "the second row is never used";
}

// The instance is detached, moved and turned before it is returned, to prove that the next
// hand-out resets parent, local position and local rotation. The parent is moved and rotated as
// well, so a reset done in world space would fail.
TEST_F(PoolScene, HandsOutAtTheParentOriginSwitchedOnWhereverItWasLeft) {
  GameObject& web = Template("Web");
  ControlPool& pool = MakePool({{POOL_TYPE::FX_WEB, 1, &web}});
  parent.transform().SetPosition({3, 4, -6.9f});
  parent.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 30));

  engine::Transform* first = pool.CreatePoolByType(parent.transform(), POOL_TYPE::FX_WEB);
  ASSERT_NE(first, nullptr);
  first->SetParent(nullptr, true);
  first->SetPosition({-8, 2, 1});
  first->SetLocalRotation(engine::Quat::Euler(10, 20, 30));
  pool.Remove(*first);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(first->parent(), &engine::ObjectPool::Holder().transform());

  engine::Transform* again = pool.CreatePoolByType(parent.transform(), POOL_TYPE::FX_WEB);
  ASSERT_EQ(again, first) << "a recycled instance is reused";
  EXPECT_EQ(again->parent(), &parent.transform());
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
  EXPECT_NEAR(again->localPosition().Length(), 0, 1e-5);
  EXPECT_NEAR(engine::Quat::Angle(again->localRotation(), engine::Quat::Identity()), 0, 1e-3);
}

// The pool size is a starting stock, not a limit. One idle copy serves the first request, two more
// are made, and all three stay in the pool once they are returned.
TEST_F(PoolScene, RunningDryMakesFreshCopiesAndThePoolGrowsOnTheirReturn) {
  GameObject& cash = Template("Cash");
  ControlPool& pool = MakePool({{POOL_TYPE::CASH, 1, &cash}});

  std::set<GameObject*> out;
  for (int i = 0; i < 3; ++i) out.insert(pool.CreatePoolByType(parent, POOL_TYPE::CASH));
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(IdleCount(cash), 0);
  for (GameObject* o : out) {
    EXPECT_TRUE(IsSpawned(*o));
    pool.Remove(*o);
  }
  EXPECT_EQ(IdleCount(cash), 3);
}

// The first Remove recycles the copy; the second finds no record of it being out and destroys it
// like any foreign object. The pool must then drop it from its idle list, or the next request
// would hand out a dead object.
TEST_F(PoolScene, RemovingWhatThePoolDoesNotHoldDestroysIt) {
  GameObject& hit = Template("Hit");
  ControlPool& pool = MakePool({{POOL_TYPE::FX_HIT, 1, &hit}});
  GameObject* twice = pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT);
  pool.Remove(*twice);
  pool.Remove(*twice);  // no longer recorded as handed out
  // Handles turn false when their object is destroyed, so they can still be tested after the next
  // frame, where a raw pointer could not.
  engine::Handle<GameObject> recycledTwice = twice;
  engine::Handle<GameObject> stranger = &world.CreateObject("Stranger");
  pool.Remove(*stranger);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(recycledTwice);
  EXPECT_FALSE(stranger);
  EXPECT_EQ(IdleCount(hit), 0) << "the destroyed copy is not handed out again";
  EXPECT_NE(pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT), nullptr);
}

// A live instance used as a template would make copies of an object that the pool itself may
// recycle. Building must pass over such a row and create no pool for it.
TEST_F(PoolScene, RowsWhoseTemplateIsAHandedOutInstanceAreSkipped) {
  GameObject& bomb = Template("Bomb");
  ControlPool& pool = MakePool({{POOL_TYPE::GOLBIN_BOMB, 1, &bomb}});
  GameObject* live = pool.CreatePoolByType(parent, POOL_TYPE::GOLBIN_BOMB);
  pool.listPool.push_back({POOL_TYPE::EXPLOSION, 2, live});
  pool.CreateObjectPoolInGame();
  EXPECT_FALSE(engine::ObjectPool::HasPool(*live));
}

// The fallback to the first row has limits: with no rows, or with a row whose template is null,
// the result is null and callers have to expect it.
TEST_F(PoolScene, AnEmptyCatalogueHandsOutNothing) {
  ControlPool& pool = MakePool({});
  EXPECT_EQ(pool.CreatePoolByType(parent, POOL_TYPE::FX_BLOOD), nullptr);
  ControlPool& holes = MakePool({{POOL_TYPE::FX_BLOOD, 2, nullptr}});
  EXPECT_EQ(holes.CreatePoolByType(parent.transform(), POOL_TYPE::FX_BLOOD), nullptr);
}

// --- timed release ---------------------------------------------------------------------------

class TimedRelease : public PoolScene {
 protected:
  // Set up in a member initialiser because the pool below needs the finished template. The base
  // class members already exist at this point, and spark must stay declared before pool.
  GameObject& spark = [this]() -> GameObject& {
    GameObject& t = Template("Spark");
    t.AddComponent<AutoDestroy>()->time = 0.5f;
    return t;
  }();
  ControlPool& pool = MakePool({{POOL_TYPE::FX_HIT, 1, &spark}});
};

// The deadline is 0.5 s: the effect is still out at 0.4 s and back in the pool at 0.6 s.
TEST_F(TimedRelease, GivesTheEffectBackAfterItsTimeOfGameTime) {
  GameObject* fx = pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT);
  Run(0.4);
  EXPECT_TRUE(IsSpawned(*fx));
  Run(0.2);
  EXPECT_FALSE(IsSpawned(*fx));
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(IdleCount(spark), 1);
}

TEST_F(TimedRelease, SlowMotionStretchesTheTimeAndAFrozenClockHoldsIt) {
  GameObject* fx = pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT);
  world.SetTimeScale(0);
  Run(1.0);
  EXPECT_TRUE(IsSpawned(*fx));
  world.SetTimeScale(0.5f);
  Run(0.9);
  EXPECT_TRUE(IsSpawned(*fx));
  Run(0.2);
  EXPECT_FALSE(IsSpawned(*fx));
}

// Each round uses 0.3 s, switches off for 0.5 s, then on again. A timer that merely paused would
// fire 0.2 s after the switch-on, so still being out after 0.4 s shows that it began anew.
TEST_F(TimedRelease, ASwitchOffCancelsTheTimerAndTheNextSwitchOnWaitsTheFullTime) {
  GameObject* fx = pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT);
  auto* timer = fx->GetComponent<AutoDestroy>();
  // The object switched off, or the timer component alone.
  const std::function<void(bool)> switches[] = {[&](bool on) { fx->SetActive(on); },
                                                [&](bool on) { timer->SetEnabled(on); }};
  for (const auto& turn : switches) {
    Run(0.3);
    turn(false);
    Run(0.5);
    EXPECT_TRUE(IsSpawned(*fx)) << "the cancelled timer did not fire";
    turn(true);
    Run(0.4);
    EXPECT_TRUE(IsSpawned(*fx)) << "the timer restarted from the full time";
    Run(0.2);
    EXPECT_FALSE(IsSpawned(*fx));
    // Takes the same instance out again for the next round. The switches refer to this object and
    // its timer, so another copy would make them act on the wrong one.
    ASSERT_EQ(pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT), fx);
  }
}

// The timer has to start on every hand-out, not only on the first. Otherwise a reused effect would
// never return.
TEST_F(TimedRelease, ReusedEffectsWaitTheirFullTimeAgain) {
  GameObject* fx = pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT);
  Run(0.6);
  ASSERT_FALSE(IsSpawned(*fx));
  ASSERT_EQ(pool.CreatePoolByType(parent, POOL_TYPE::FX_HIT), fx);
  Run(0.4);
  EXPECT_TRUE(IsSpawned(*fx));
  Run(0.2);
  EXPECT_FALSE(IsSpawned(*fx));
}

// Without a pool record the timer's release ends in destruction, so the component also works on
// objects placed directly in a scene.
TEST_F(TimedRelease, AnObjectThePoolDidNotHandOutIsDestroyed) {
  engine::Handle<GameObject> loose = &world.CreateObject("Loose");
  loose->AddComponent<AutoDestroy>()->time = 0.2f;
  Run(0.3);
  EXPECT_FALSE(loose);
}

// --- shipped catalogue -------------------------------------------------------------------------

TEST(EffectCatalogue, HasOneUsableTemplateForEveryPoolType) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::PhysicsSettings::LoadFromContent();  // the weapons' volumes name layers
  engine::World world;
  engine::Handle<GameObject> tpl = engine::Resources::LoadTemplate("Effects/ControlPool");
  ASSERT_TRUE(tpl);
  world.Instantiate(*tpl);
  world.Frame(1.0 / 60);
  ControlPool* pool = ControlPool::Instance();
  ASSERT_NE(pool, nullptr);
  GameObject& parent = world.CreateObject("Parent");
  std::set<int> types;
  std::vector<GameObject*> timed;
  for (const ItemPool& row : pool->listPool) {
    types.insert(static_cast<int>(row.type));
    ASSERT_TRUE(row.go) << static_cast<int>(row.type);
    // Read before an instance is taken from this row, since the hand-out lowers the idle count.
    EXPECT_EQ(IdleCount(*row.go), row.number) << row.go->name;
    GameObject* fx = pool->CreatePoolByType(parent, row.type);
    ASSERT_NE(fx, nullptr);
    // A non-null result proves little because unknown types fall back to the first row. Comparing
    // names shows that the row found is this one.
    EXPECT_EQ(fx->name, row.go->name) << "each type has a row of its own";
    if (fx->GetComponent<AutoDestroy>()) timed.push_back(fx);
  }
  EXPECT_EQ(types.size(), pool->listPool.size());
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FALSE(timed.empty());
  // Four seconds of frames, the longest that a self-returning effect in the catalogue may stay
  // out.
  for (int i = 0; i < 240; ++i) world.Frame(1.0 / 60);
  for (GameObject* fx : timed) EXPECT_FALSE(IsSpawned(*fx)) << fx->name << " came back";
}

}  // namespace
