/*
 * Drives the object pool through creating, spawning, recycling and destroying, and checks which
 * copies sit idle under the holder and which count as handed out. The fixture gives every test a
 * fresh world with one template and one parent, while the pool itself is reached through free
 * functions that take the template. Destruction shows only after a frame has run, so the tests
 * that destroy something step the world before they look.
 */
#include <gtest/gtest.h>

#include "scene/ObjectPool.h"
#include "scene/World.h"

namespace pool = engine::ObjectPool;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using engine::World;

namespace {

class Pool : public ::testing::Test {
 protected:
  // Must stay the first member: the two references below are initialised from it.
  World world;
  GameObject& tpl = world.CreateObject("Spark");
  GameObject& parent = world.CreateObject("Enemy");
};

TEST_F(Pool, PreCreatesInactiveCopiesAndGrowsPastThem) {
  pool::CreatePool(&tpl, 2);
  EXPECT_EQ(pool::IdleCount(tpl), 2);
  EXPECT_TRUE(tpl.activeSelf()) << "the template's own state is restored";
  GameObject* a = &pool::Spawn(tpl, &parent.transform());
  GameObject* b = &pool::Spawn(tpl, &parent.transform());
  GameObject* c = &pool::Spawn(tpl, &parent.transform());  // more than were made
  EXPECT_EQ(pool::IdleCount(tpl), 0);
  for (GameObject* o : {a, b, c}) {
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(pool::IsSpawned(*o));
    EXPECT_EQ(o->transform().parent(), &parent.transform());
  }
  for (GameObject* o : {a, b, c}) pool::Recycle(*o);
  EXPECT_EQ(pool::IdleCount(tpl), 3) << "recycled extras make the pool longer";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &pool::Holder().transform());
  EXPECT_EQ(pool::Holder().name, "ObjectPool");
}

TEST_F(Pool, ReusedInstanceIsPlacedAtTheParentOrigin) {
  pool::CreatePool(&tpl, 1);
  GameObject& a = pool::Spawn(tpl, &parent.transform());
  // Moves and turns the copy, so the later check proves that spawning resets the placement.
  a.transform().SetLocalPosition({5, 6, 7});
  a.transform().SetLocalEulerAngles({0, 0, 45});
  pool::Recycle(a);
  GameObject& again = pool::Spawn(tpl, &parent.transform());
  EXPECT_EQ(&again, &a);
  EXPECT_EQ(again.transform().localPosition(), Vec3::Zero());
  EXPECT_NEAR(engine::Quat::Angle(again.transform().localRotation(), engine::Quat::Identity()), 0,
              1e-3);
}

TEST_F(Pool, RecyclingWhatThePoolDidNotHandOutDestroysIt) {
  pool::CreatePool(&tpl, 1);
  GameObject& a = pool::Spawn(tpl, &parent.transform());
  pool::Recycle(a);
  // Handles can still be tested after their objects die, whereas the references a and stranger
  // would dangle.
  Handle<GameObject> ha(a);
  pool::Recycle(a);  // already back in the pool: no longer handed out
  GameObject& stranger = world.CreateObject("stranger");
  Handle<GameObject> hs(stranger);
  pool::Recycle(stranger);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hs);
}

TEST_F(Pool, TemplateWithoutPoolAndRepeatedCreation) {
  GameObject& loose = pool::Spawn(tpl, &parent.transform());
  EXPECT_FALSE(pool::IsSpawned(loose)) << "no pool: a plain copy, not recorded";
  pool::CreatePool(&tpl, 2);
  pool::CreatePool(&tpl, 5);
  EXPECT_EQ(pool::IdleCount(tpl), 2) << "a second creation leaves the pool alone";
  // A null template must be accepted quietly; getting past this call is the check.
  pool::CreatePool(nullptr, 3);
}

TEST_F(Pool, DestroyedIdleCopiesAreSkipped) {
  pool::CreatePool(&tpl, 2);
  GameObject& a = pool::Spawn(tpl, &parent.transform());
  // Both copies are idle again here, so the holder has children to pick from.
  pool::Recycle(a);
  // The first idle copy dies with something else; the next request must skip it.
  GameObject& first = pool::Holder().transform().GetChild(0)->gameObject();
  world.Destroy(first);
  world.Frame(1.0 / 60);
  GameObject& b = pool::Spawn(tpl, &parent.transform());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_TRUE(pool::IsSpawned(b));
}

}  // namespace
