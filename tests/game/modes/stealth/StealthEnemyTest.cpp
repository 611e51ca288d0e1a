// Guards: their patrol legs, their doubt icon, and the one alarm a sighting raises.
#include <cmath>

#include "StealthRig.h"

namespace stealthtest {
namespace {

// Makes guards in code: two limits, a cone half a unit above the guard's origin and a doubt icon
// under a parent of its own. Tests set the speed and the ends, and a speed of 0 gives a guard that
// watches without walking.
class Guards : public StealthRig {
 protected:
  StealthEnemy& Guard(Vec3 at, float left, float right, float speed) {
    // The number keeps names apart, which the sighting test relies on when it looks up who raised
    // the alarm.
    GameObject& o = world.CreateObject("Guard" + std::to_string(++made));
    o.transform().SetPosition(at);
    auto* g = o.AddComponent<StealthEnemy>();
    g->velocity = speed;
    // Both limits are children of the guard but are placed in world space. They would travel along
    // with it unless it held them in place, which the patrol test checks.
    GameObject& l = world.CreateObject("Left", &o.transform());
    l.transform().SetPosition({left, at.y, at.z});
    GameObject& r = world.CreateObject("Right", &o.transform());
    r.transform().SetPosition({right, at.y, at.z});
    g->leftLimit = &l.transform();
    g->rightLimit = &r.transform();
    g->lightView = &Cone(at + Vec3{0, 0.5f, 0}, true, &o.transform());
    // The icon and its parent are scaled separately: the parent's scale changes with the patrol
    // leg, the icon's own with a doubt.
    GameObject& iconParent = world.CreateObject("IconParent", &o.transform());
    GameObject& icon = world.CreateObject("Doubt", &iconParent.transform());
    g->iconDoubt = &icon.transform();
    return *g;
  }
  // +1 when the guard's cone looks right, -1 left.
  static float ConeX(const StealthEnemy& g) { return g.lightView->transform().forward().x; }
  int made = 0;
};

// The sign of the distance is dropped, so -4 at 0.5 takes 8 s just like 4. For 0.9 at 0.5 the
// quotient is 1.8 s, which is raised to 2.
TEST(StealthLegs, ALegTakesItsDistanceOverTheSpeedButNeverUnderTwoSeconds) {
  struct Case {
    float distance, speed, seconds;
  } cases[] = {{4, 0.5f, 8}, {-4, 0.5f, 8}, {0.9f, 0.5f, 2}, {1, 0.5f, 2}, {0, 0.5f, 2}, {30, 3, 10}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(StealthEnemy::LegSeconds(c.distance, c.speed), c.seconds)
        << c.distance << " at " << c.speed;
}

TEST_F(Guards, APatrolWalksToEachEndPausesAndTurnsItsCone) {
  Boss({20, 0, kZ});
  StealthEnemy& g = Guard({0, 0, kZ}, -1, 3, 0.5f);
  Frames(1);
  EXPECT_NEAR(ConeX(g), 1, 1e-5) << "walking right, the cone looks right";
  EXPECT_NEAR(g.iconDoubt->parent()->localScale().x, 0.008f, 1e-6);
  // The first leg is 3 units at 0.5 a second, so 6 s. The position halfway through shows an even
  // pace.
  Frames(180);  // 3 s: half-way
  EXPECT_NEAR(g.transform().position().x, 1.5f, 0.02f);
  // 366 frames are 6.1 s: the leg ended at 6 s and the pause of 0.3 s is still on. Direction and
  // cone have turned already, before the guard sets off.
  Frames(185);  // past 6 s: at the end, turned, pausing
  EXPECT_NEAR(g.transform().position().x, 3, 1e-4);
  EXPECT_FALSE(g.isMoveRight);
  EXPECT_NEAR(ConeX(g), -1, 1e-5);
  EXPECT_NEAR(g.leftLimit->position().x, -1, 1e-5) << "the ends stay put in the world";
  Frames(30);  // the 0.3 s pause is over: walking back, 4 units in 8 s
  EXPECT_LT(g.transform().position().x, 3);
  EXPECT_NEAR(g.iconDoubt->parent()->localScale().x, 0.005f, 1e-6) << "from the second leg on";
  // The way back takes from about 6.3 s to 14.3 s, and this run ends at 14.6 s, so the guard has
  // come to the left end.
  Frames(8 * 60);
  EXPECT_NEAR(g.transform().position().x, -1, 0.02f);
}

TEST_F(Guards, NoSpeedOrNoLengthStandsStill) {
  Boss({20, 0, kZ});
  StealthEnemy& still = Guard({0, 0, kZ}, -1, 3, 0);
  // Both ends are at x = 2 while the guard stands at 0. With no length between them it must not
  // walk over to them either.
  StealthEnemy& empty = Guard({0, 4, kZ}, 2, 2, 0.5f);
  // A comparison with NaN is false, so a plain test for a speed of zero or less would let it
  // through and the position could become NaN too.
  StealthEnemy& nan = Guard({0, 8, kZ}, -1, 3, std::nanf(""));
  Frames(1);
  EXPECT_NEAR(still.iconDoubt->parent()->localScale().x, 0.008f, 1e-6);
  still.ChangeDirectionMove();  // a box turns it: still no leg without a speed
  empty.ChangeDirectionMove();
  Frames(300);
  for (StealthEnemy* g : {&still, &empty, &nan}) {
    EXPECT_FLOAT_EQ(g->transform().position().x, 0) << g->gameObject().name;
    EXPECT_TRUE(std::isfinite(g->transform().position().x));
  }
}

TEST_F(Guards, ADoubtGrowsHoldsShrinksAndASecondOneRestartsIt) {
  Boss({20, 0, kZ});
  StealthEnemy& g = Guard({0, 0, kZ}, -1, 3, 0);
  Frames(1);
  engine::Transform& icon = *g.iconDoubt;
  g.ShowDoubt();
  EXPECT_EQ(icon.localScale().x, 0);
  Frames(18);  // 0.3 s
  EXPECT_NEAR(icon.localScale().x, 1, 1e-3);
  // 18 + 54 frames are 1.2 s, still inside the first doubt's 1.6 s, so the next call interrupts a
  // running animation.
  Frames(54);  // 1.2 s: held
  EXPECT_NEAR(icon.localScale().x, 1, 1e-3);
  g.ShowDoubt();  // within 1.6 s: from zero again
  EXPECT_EQ(icon.localScale().x, 0);
  Frames(9);
  EXPECT_GT(icon.localScale().x, 0.2f);
  EXPECT_LT(icon.localScale().x, 1);
  // With the 9 frames before, 98 in all: about 1.63 s from the second doubt, just past its end.
  Frames(9 + 60 + 20);
  EXPECT_NEAR(icon.localScale().x, 0, 1e-3) << "1.6 s after the second doubt it is gone";
  // A doubt that restarts a running one is still reported as an event of its own.
  EXPECT_EQ(stealth.size(), 2u);
  EXPECT_EQ(stealth[0].value("what", ""), "doubt");
}

TEST_F(Guards, SightingsCountFromPlayBeyondTheMinimumDistanceOnceForTheWholeRoom) {
  StealthBoss& boss = Boss({20, 0, kZ});
  StealthEnemy& a = Guard({0, 0, kZ}, -1, 3, 0);
  // Slightly above the first guard, so its cone sees the hero too. Both could report on the same
  // frame, which is what puts the single alarm to the test.
  StealthEnemy& b = Guard({0, 0.2f, kZ}, -1, 3, 0);
  HeroAt({1, 0.5f, kZ});  // 1 from both cones: nearer than 1.2
  Frames(5);
  // Shows that the cone does strike the hero, so the zero below comes from the rule about play and
  // not from a poor view.
  EXPECT_TRUE(a.lightView->SeeByTag("Player"));
  EXPECT_EQ(Seen(), 0u) << "before play nothing counts";
  StartPlay();
  Frames(5);
  EXPECT_EQ(Seen(), 0u) << "too near to be reported";
  HeroAt({5, 0.5f, kZ});  // stepping back out, still in both cones
  Frames(1);
  ASSERT_EQ(Seen(), 1u) << "caught on that frame, and once: every cone went blind";
  EXPECT_EQ(stealth[0].value("by", ""), a.gameObject().name);
  EXPECT_EQ(stealth[0].value("kind", ""), "guard");
  EXPECT_TRUE(a.isEnd);
  // Only the guard that raised the alarm is marked as ended. The other is silenced through its
  // cone.
  EXPECT_FALSE(b.isEnd);
  EXPECT_TRUE(PlayerController::isGameOver);
  Frames(10);
  EXPECT_EQ(Seen(), 1u);
  EXPECT_FALSE(b.lightView->SeeByTag("Player"));
  // An empty mask leaves no layer for the rays to strike, which is why the hero in front of the
  // cone is no longer seen.
  EXPECT_EQ(b.lightView->_cullingMask.value, 0u);
  EXPECT_FALSE(boss.lightView) << "(the boss here has no cone)";
}

TEST_F(Guards, NothingIsSeenOnceTheBossIsDeadOrTheGuardIsEnded) {
  StealthBoss& boss = Boss({20, 0, kZ});
  StealthEnemy& a = Guard({0, 0, kZ}, -1, 3, 0);
  HeroAt({5, 0.5f, kZ});
  a.SetEnd();
  StartPlay();
  Frames(5);
  EXPECT_EQ(Seen(), 0u) << "a guard told to stop watching";
  // The guard is set watching again before the boss is marked dead, so the second half depends on
  // the boss alone.
  a.isEnd = false;
  boss.isAlive = false;
  Frames(5);
  EXPECT_EQ(Seen(), 0u) << "the boss is dead";
  EXPECT_FALSE(PlayerController::isGameOver);
}

}  // namespace
}  // namespace stealthtest
