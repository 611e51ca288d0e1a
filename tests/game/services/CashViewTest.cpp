// The box coin from the shipped pool: pop, flight onto a moving hero, payment, reuse.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Data.h"
#include "prefs/Prefs.h"
#include "render/ParticleSystem.h"
#include "scene/ObjectPool.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/CashView.h"
#include "services/ControlPool.h"
#include "ui/HeaderView.h"

using engine::Vec3;
using Vantor::CashView;
using Vantor::ControlPool;
using Vantor::Data;
using Vantor::POOL_TYPE;

namespace {

constexpr double kDt = 1.0 / 60;

// Runs the coin's whole life against a walking hero. Money is kept in the preferences, so they are
// wiped before and after each test and the balances below start from a known value.
class BoxCoin : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    ControlPool::Reset();
    // One coin in the pool, so a second kick reuses the first coin.
    pool = world.CreateObject("ControlPool").AddComponent<ControlPool>();
    // The rows must be in place before the frame at the end of SetUp, since the pool builds its
    // stock when it starts.
    pool->listPool = {
        {POOL_TYPE::CASH, 1, engine::Resources::LoadTemplate("Effects/Cash")},
        {POOL_TYPE::FX_GET_MONEY, 2, engine::Resources::LoadTemplate("Effects/GetMoney")}};
    world.CreateObject("Header").AddComponent<Vantor::UI::HeaderView>();
    hero.transform().SetPosition({4, 2, -6.9f});
    world.Frame(kDt);
  }
  void TearDown() override {
    ControlPool::Reset();
    Vantor::UI::HeaderView::Instance.Reset();
    engine::Prefs::DeleteAll();
  }

  // A coin from the pool at a box's place, started as the kicked box starts it.
  CashView& Kick(Vec3 at) {
    engine::Transform* coin = pool->CreatePoolByType(box.transform(), POOL_TYPE::CASH);
    // An EXPECT and not an ASSERT, because ASSERT may only be used in functions that return void.
    EXPECT_NE(coin, nullptr);
    box.transform().SetPosition(at);
    coin->SetPosition(at);
    auto* cash = coin->gameObject().GetComponent<CashView>();
    // Init comes last because the flight's start point is taken from where the coin stands at that
    // moment. Earlier, it would record the place the box had before this kick.
    cash->Init(hero.transform());
    return *cash;
  }
  // Frames with the hero walking right at 2 units a second.
  void Walk(double seconds) {
    // The small margin stops rounding in the summed time from adding a frame: 0.2 s gives 12
    // frames, not 13.
    for (double t = 0; t < seconds - 1e-9; t += kDt) {
      hero.transform().SetPosition(hero.transform().position() + Vec3{2 * float(kDt), 0, 0});
      world.Frame(kDt);
    }
  }
  // Counts only active effects at the top level of the scene, so idle copies in the pool and any
  // still attached to a coin or box are left out.
  int SparklesAtRoot() const {
    int n = 0;
    for (engine::Transform* r : world.Roots())
      if (r->gameObject().name == "GetMoney" && r->gameObject().activeSelf()) ++n;
    return n;
  }

  engine::World world;
  ControlPool* pool = nullptr;
  engine::GameObject& box = world.CreateObject("Box");
  engine::GameObject& hero = world.CreateObject("Hero");
};

// The walks add up to about 0.2, 0.43, 0.68 and 0.95 s. The pop ends at 0.4 s and the flight at
// 0.9 s, so the stops fall mid-pop, just after take-off, mid-flight and after arrival.
TEST_F(BoxCoin, PopsInThenHomesOnTheMovingHeroAndPaysOnArrivalByTime) {
  Data::SetMoney(40);
  CashView& cash = Kick({0, 0, -6.9f});
  const Vec3 start = cash.transform().position();
  EXPECT_FLOAT_EQ(cash.transform().localScale().x, 0);
  Walk(0.2);
  EXPECT_NEAR(cash.transform().localScale().x, 0.5f, 0.05f) << "a linear pop over 0.4 s";
  Walk(0.22);
  EXPECT_TRUE(cash.player) << "homing once the pop ended";
  EXPECT_NEAR((cash.transform().position() - start).Length(), 0, 0.6f);

  Walk(0.25);
  const Vec3 heroNow = hero.transform().position();
  // The target is the hero's present place, not the one at take-off, so the path bends as the hero
  // walks.
  const Vec3 half = start + (heroNow - start) * cash.time;
  EXPECT_NEAR(cash.time, 0.5f, 0.1f);
  EXPECT_NEAR((cash.transform().position() - half).Length(), 0, 1e-3f)
      << "the coin is the time's share of the way to where the hero is now";
  EXPECT_EQ(Data::GetMoney(), 40);

  Walk(0.26);
  EXPECT_FALSE(cash.gameObject().activeSelf()) << "back in the pool after 0.5 s of flight";
  EXPECT_FALSE(cash.player);
  EXPECT_EQ(Data::GetMoney(), 45);
  EXPECT_EQ(SparklesAtRoot(), 1);
}

// Flight time and start point must both be reset on reuse. A leftover time would bring the coin in
// early, before the 0.85 s check, and a leftover start would make it fly from the old box.
TEST_F(BoxCoin, AReusedCoinFliesTheWholeHalfSecondAgainFromItsNewPlace) {
  CashView& first = Kick({0, 0, -6.9f});
  Walk(1.0);
  ASSERT_FALSE(first.gameObject().activeSelf());
  CashView& again = Kick({-3, 5, -6.9f});
  EXPECT_EQ(&again, &first) << "the pool's only coin";
  EXPECT_FLOAT_EQ(again.time, 0);
  EXPECT_EQ(again.startPos, (Vec3{-3, 5, -6.9f}));
  Walk(0.4 + 0.45);
  EXPECT_TRUE(again.gameObject().activeSelf()) << "still flying 0.45 s into the flight";
  Walk(0.1);
  EXPECT_FALSE(again.gameObject().activeSelf());
  // Two coins at 5 each, starting from an empty balance.
  EXPECT_EQ(Data::GetMoney(), 10);

  // Slow motion stretches the flight.
  world.SetTimeScale(0.5f);
  // At half speed the 0.4 s pop and 0.5 s flight take 0.8 and 1.0 s of frames. The coin is still
  // out at 1.7 s and gone by 1.9 s.
  CashView& slow = Kick({0, 0, -6.9f});
  Walk(0.8 + 0.9);
  EXPECT_TRUE(slow.gameObject().activeSelf());
  Walk(0.2);
  EXPECT_FALSE(slow.gameObject().activeSelf());
}

}  // namespace
