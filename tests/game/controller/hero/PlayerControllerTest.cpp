/*
 * Drives the hero through aiming, release, sliding, flying, falling and landing in a small
 * simulated room, and checks the resulting state, position and timing. Some tests send real
 * pointer input through ListenInput and step frames; others set the aim fields directly and then
 * call OnInputUp, which prepares the move, followed by OnRopeGoEnd, which lets it run. Move
 * lengths are read back from the recorded hero events, so looped tests clear that list before each
 * case. The input state, the player instance and the world's time scale are shared beyond a single
 * hero, which is why clean-up and creation order matter here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "HeroRoom.h"
#include "controller/hero/ListenInput.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerController.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "physics/Rigidbody.h"
#include "scene/Input.h"
#include "scene/Resources.h"

namespace herotest {
namespace {

using Vantor::GameData;
using Vantor::Controller::ACTION_STATE;
using Vantor::Controller::IDLE_STATE;
using Vantor::Controller::ListenInput;
using Vantor::Controller::PlayerController;
using Vantor::Controller::ROTATE_STATE;

TEST(PlayerAimClass, AngleClassesFirstMatchWins) {
  struct Case {
    float angle;
    ROTATE_STATE state;
  };
  // The classes mirror around the vertical, so 45 pairs with 315, 50 with 310 and 120 with 240.
  // The edge of TOP is exclusive: 9.9 is still TOP, 10 is already DIAGOL.
  const Case cases[] = {{0, ROTATE_STATE::TOP},          {360, ROTATE_STATE::TOP},
                        {9.9f, ROTATE_STATE::TOP},       {350.5f, ROTATE_STATE::TOP},
                        {10, ROTATE_STATE::DIAGOL},      {45, ROTATE_STATE::DIAGOL},
                        {315, ROTATE_STATE::DIAGOL},     {50, ROTATE_STATE::HORIZONTAL},
                        {90, ROTATE_STATE::HORIZONTAL},  {270, ROTATE_STATE::HORIZONTAL},
                        {310, ROTATE_STATE::HORIZONTAL}, {120, ROTATE_STATE::DOWN},
                        {180, ROTATE_STATE::DOWN},       {240, ROTATE_STATE::DOWN}};
  for (const Case& c : cases)
    EXPECT_EQ(PlayerController::RotateStateOf(c.angle), c.state) << c.angle;
}

class PlayerControllerTest : public HeroRoom {
 protected:
  // The pointer position is fed before the handler is called, so whatever the handler reads from
  // Input already belongs to this press.
  void Press(engine::Vec2 at) {
    engine::Input::Feed(at, true);
    ListenInput::Instance()->OnPointerDown();
  }
  void Release(engine::Vec2 at) {
    engine::Input::Feed(at, false);
    ListenInput::Instance()->OnPointerUp();
  }
  // Rests the hero on `floor` as a landing would.
  void RestOn(PlayerController& hero, engine::GameObject& floor) {
    // Only the resting state is set. The position stays as it is, so a looped test goes on from
    // where the previous case ended.
    hero.lastTarget = floor.transform();
    hero.idleState = hero.nextState = IDLE_STATE::GROUND;
    hero.actionState = ACTION_STATE::IDLE;
  }
  // Aims as the frame step would at `point` of `surface`, with the press long past a tap.
  void AimAt(PlayerController& hero, engine::GameObject& surface, Vec3 point) {
    hero.targetObject = surface.transform();
    hero.hitPoint = point;
    // Besides giving the state, this call moves the probe to the resting spot for the point, so it
    // has to be repeated for every new aim.
    hero.nextState = hero.playerCheck->OnCheckLimit(point, false);
    hero.actionState = ACTION_STATE::SEE;
    // Far above the hover limit; with a short time the release could count as a tap on the spot
    // and shoot nothing.
    hero.countTimeHover = 10;
  }
  void TearDown() override {
    // Input is static and outlives the world, so a press left down here would leak into the next
    // test.
    engine::Input::Reset();
    HeroRoom::TearDown();
  }
};

TEST_F(PlayerControllerTest, ShippedHeroLoadsTheStoredSkinAndSwapsIt) {
  Vantor::Data::SetSkinPlayer(3);
  world.Instantiate(*engine::Resources::LoadTemplate("Player/Hero"));
  world.Frame(1.0 / 60);
  PlayerController* hero = PlayerController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  engine::Transform& self = hero->transform();
  // The model is child 0 and is left out of this count, which lets the swap below be checked as
  // bare + 1 children: one model, neither doubled nor lost.
  const int bare = self.childCount() - 1;
  ASSERT_EQ(bare, hero->numbObjectInPlayer);
  EXPECT_EQ(self.GetChild(0)->gameObject().name.find("Player_3"), 0u);
  EXPECT_NEAR(self.GetChild(0)->localPosition().y, -0.772f, 1e-5f);
  ASSERT_TRUE(hero->animController);
  EXPECT_EQ(hero->GetSkinId(), 3);
  EXPECT_EQ(hero->transform().localEulerAngles().y, 270);

  // Set through the instance but read through the class further down: the flag is static, and the
  // reload is expected to clear it.
  hero->isGameOver = true;
  hero->ReloadCharacterVer2(5);
  world.Frame(1.0 / 60);
  EXPECT_EQ(self.childCount(), bare + 1) << "the old model is gone";
  EXPECT_EQ(self.GetChild(0)->gameObject().name.find("Player_5"), 0u);
  EXPECT_FALSE(PlayerController::isGameOver);
  EXPECT_EQ(hero->animController->transform().parent(), &self);
}

TEST_F(PlayerControllerTest, DragDirectionSetsTheAimAngleFromTheShiftedPressPoint) {
  struct Case {
    engine::Vec2 to;
    ROTATE_STATE state;
  };
  // The aim origin is the press point moved 30 pixels against the facing (+1 here).
  const Case cases[] = {{{270, 800}, ROTATE_STATE::TOP},
                        {{270, 0}, ROTATE_STATE::DOWN},
                        {{670, 400}, ROTATE_STATE::HORIZONTAL},
                        {{270, 500}, ROTATE_STATE::DIAGOL}};
  Floor(2);
  PlayerController& hero = Hero(kOnFloor);
  for (const Case& c : cases) {
    Press({270, 400});
    engine::Input::Feed(c.to, true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(hero.rotState, c.state) << c.to.x << "," << c.to.y << " angle " << hero.zRotate;
    Release(c.to);
  }
  Press({270, 400});
  engine::Input::Feed({670, 400}, true);
  world.Frame(1.0 / 60);
  // Angles grow counterclockwise from straight up, so a drag to the right reads 270 and not 90.
  EXPECT_NEAR(hero.zRotate, 270, 0.01f);
}

TEST_F(PlayerControllerTest, QuickTapOnTheSpotShootsNothing) {
  struct Case {
    double hold;
    float moved;
    bool shoots;
  };
  // A tap needs both a short hold and a small movement. Holding for 0.3 s shoots even with no
  // movement, and moving 6 pixels shoots even after 0.1 s, while 4 pixels in 0.1 s does not.
  const Case cases[] = {{0.1, 0, false}, {0.1, 4, false}, {0.3, 0, true}, {0.1, 6, true}};
  engine::GameObject& floor = Floor(2);
  RightWall(4);
  PlayerController& hero = Hero(kOnFloor);
  // These guards keep the table meaningful: the hover limit has to lie between the two hold times,
  // or the cases would no longer sit on opposite sides of it.
  ASSERT_GT(GameData::TimeHoverNoFly(), 0.1f);
  ASSERT_LT(GameData::TimeHoverNoFly(), 0.3f);
  for (const Case& c : cases) {
    RestOn(hero, floor);
    // A case that shoots leaves its move stored, and the next case would then appear to shoot
    // whatever it did.
    hero.moveAction = nullptr;
    Press({270, 400});
    Run(c.hold);
    // No drag is needed to aim here: the shifted origin alone puts the pointer 30 pixels ahead of
    // it in the facing direction.
    ASSERT_EQ(hero.targetObject->gameObject().name, "WallRight") << "aims right at the wall";
    Release({270 + c.moved, 400});
    EXPECT_EQ(static_cast<bool>(hero.moveAction), c.shoots) << c.hold << " s, " << c.moved;
    EXPECT_EQ(hero.actionState, c.shoots ? ACTION_STATE::FLY : ACTION_STATE::IDLE);
  }
}

TEST_F(PlayerControllerTest, SlideAlongTheFloorIsCappedByTheLongestMove) {
  ASSERT_FLOAT_EQ(GameData::SpeedMoveOnPlane(), 12);
  ASSERT_FLOAT_EQ(GameData::TimeMaxCharacterMove(), 0.6f);
  struct Case {
    float toX;
    float duration;
  };
  // Each slide starts where the last one ended, at 12 units per second. From 3 to 12 would take 9
  // / 12 = 0.75 s and from 12 to -18 would take 2.5 s, so both are cut to 0.6 s and the hero
  // covers the distance faster.
  const Case cases[] = {{3, 0.25f}, {12, 0.6f}, {-18, 0.6f}};
  engine::GameObject& floor = Floor(2, 0, 60);
  PlayerController& hero = Hero(kOnFloor);
  for (const Case& c : cases) {
    heroEvents.clear();
    RestOn(hero, floor);
    Vec3 from = hero.transform().position();
    AimAt(hero, floor, {c.toX, 2, -6.9f});
    hero.OnInputUp();
    ASSERT_TRUE(hero.moveAction) << c.toX;
    // A slide leaves the action state at IDLE, unlike a flight, so CheckMove is what tells that
    // the hero is under way.
    EXPECT_EQ(hero.actionState, ACTION_STATE::IDLE);
    hero.OnRopeGoEnd();
    ASSERT_EQ(MoveDurations("slide").size(), 1u);
    EXPECT_NEAR(MoveDurations("slide")[0], std::min(std::fabs(c.toX - from.x) / 12, 0.6f), 1e-5f);
    EXPECT_TRUE(hero.CheckMove());
    Run(c.duration + 0.1);
    EXPECT_NEAR(hero.transform().position().x, c.toX, 1e-3f);
    EXPECT_NEAR(hero.transform().position().y, 2.8f, 1e-3f);
    EXPECT_FALSE(hero.CheckMove());
  }
}

TEST_F(PlayerControllerTest, SlideAlongTheWallIsVerticalAndCapped) {
  struct Case {
    float toY;
    float duration;
  };
  // The hero is put back at y = 5 for each case: up to 9 is 4 units, 4 / 12 s, while down to -4 is
  // 9 units, 0.75 s, capped at 0.6 s.
  const Case cases[] = {{9, 4.0f / 12}, {-4, 0.6f}};
  engine::GameObject& wall = RightWall(4, 5, 40);
  PlayerController& hero = Hero({3.53f, 5, -6.9f});
  for (const Case& c : cases) {
    heroEvents.clear();
    hero.transform().SetPosition({3.53f, 5, -6.9f});
    hero.lastTarget = wall.transform();
    // Resting on the very wall that is aimed at is what makes the release a slide and not a
    // flight.
    hero.idleState = hero.nextState = IDLE_STATE::WALL;
    AimAt(hero, wall, {4, c.toY, -6.9f});
    hero.OnInputUp();
    hero.OnRopeGoEnd();
    ASSERT_EQ(MoveDurations("slide").size(), 1u);
    EXPECT_NEAR(MoveDurations("slide")[0], c.duration, 1e-5f);
    Run(c.duration + 0.1);
    EXPECT_NEAR(hero.transform().position().x, 3.53f, 1e-3f);
    EXPECT_NEAR(hero.transform().position().y, c.toY, 1e-3f);
    EXPECT_EQ(hero.idleState, IDLE_STATE::WALL);
  }
}

TEST_F(PlayerControllerTest, PressIsIgnoredBeforePlayStartsAndWhileAPullRuns) {
  Floor(2);
  PlayerController& hero = Hero(kOnFloor);
  hero.isStart = false;
  Press({270, 400});
  EXPECT_FALSE(hero.isInputDown);
  EXPECT_EQ(hero.actionState, ACTION_STATE::IDLE);
  hero.isStart = true;
  hero.PullItem(0.5f);
  Press({270, 400});
  EXPECT_FALSE(hero.isInputDown);
  // Just past the 0.5 s pull, so the flag has been dropped and the same press is accepted.
  Run(0.55);
  EXPECT_FALSE(hero.isPull);
  Press({270, 400});
  EXPECT_TRUE(hero.isInputDown);
  EXPECT_EQ(hero.actionState, ACTION_STATE::SEE);
}

TEST_F(PlayerControllerTest, FlightToAWallIsCappedAndLandsOnIt) {
  ASSERT_FLOAT_EQ(GameData::MoveSpeed(), 22);
  struct Case {
    float wallX;
    float floorTop;
    float duration;
  };
  // The flight ends 0.47 short of the wall. The first covers 3.53 units at 22 per second, about
  // 0.16 s; the second covers 29.53 units, about 1.34 s, and is capped at 0.6 s. The second room
  // is built 50 units higher because the surfaces of the first remain in the world.
  const Case cases[] = {{4, 2, 3.53f / 22}, {30, 52, 0.6f}};
  for (const Case& c : cases) {
    heroEvents.clear();
    engine::GameObject& floor = Floor(c.floorTop, 0, 200);
    engine::GameObject& wall = RightWall(c.wallX, c.floorTop + 5, 20);
    PlayerController& hero = Hero({0, c.floorTop + 0.8f, -6.9f});
    RestOn(hero, floor);
    AimAt(hero, wall, {c.wallX, c.floorTop + 0.8f, -6.9f});
    ASSERT_EQ(hero.nextState, IDLE_STATE::WALL);
    hero.OnInputUp();
    ASSERT_EQ(hero.actionState, ACTION_STATE::FLY);
    hero.OnRopeGoEnd();
    EXPECT_EQ(hero.idleState, IDLE_STATE::AIR);
    ASSERT_EQ(MoveDurations("fly").size(), 1u);
    EXPECT_NEAR(MoveDurations("fly")[0], c.duration, 1e-4f);
    Run(c.duration + 0.1);
    EXPECT_EQ(hero.idleState, IDLE_STATE::WALL);
    EXPECT_EQ(hero.actionState, ACTION_STATE::IDLE);
    EXPECT_NEAR(hero.transform().position().x, c.wallX - 0.47f, 1e-3f);
    EXPECT_EQ(hero.lastTarget.Get(), &wall.transform());
    ASSERT_FALSE(heroEvents.empty());
    EXPECT_EQ(heroEvents.back().value("what", ""), "land");
    EXPECT_EQ(heroEvents.back().value("state", ""), "WALL");
    // The hero has to go before the next case creates its own; the extra frame lets the removal
    // take effect.
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
  }
}

TEST_F(PlayerControllerTest, SlowMoveFlightLastsLongerButTheEarlyLandingPoseDoesNot) {
  engine::GameObject& start = Floor(2, 0, 10);
  engine::GameObject& far = Floor(2, 12, 6);
  // About 0.545 s, under the 0.6 s cap. In slow mode the flight is 2.5 times that, about 1.36 s,
  // so the cap does not cut the stretched time.
  const float t = 12.0f / 22;
  for (bool slow : {false, true}) {
    heroEvents.clear();
    PlayerController& hero = Hero({0, 2.8f, -6.9f});
    hero.isSlowMove = slow;
    RestOn(hero, start);
    AimAt(hero, far, {12, 2, -6.9f});
    hero.OnInputUp();
    hero.OnRopeGoEnd();
    const float flight = slow ? t * 2.5f : t;
    ASSERT_EQ(MoveDurations("fly").size(), 1u);
    EXPECT_NEAR(MoveDurations("fly")[0], flight, 1e-4f);

    // The landing pose is due 0.15 s before the unstretched end, at about 0.395 s in both modes.
    // The checks fall 0.05 s before and after that moment, so in slow mode the pose shows while
    // most of the flight is still ahead.
    Run(t - 0.15 - 0.05);
    EXPECT_NE(hero.animController->lastNameAnim, "idle1") << slow;
    Run(0.1);
    EXPECT_EQ(hero.animController->lastNameAnim, "idle1") << slow;
    EXPECT_EQ(hero.idleState, IDLE_STATE::AIR) << "still flying";
    // Together the three runs add up to exactly the flight time.
    Run(flight - t + 0.1);
    EXPECT_NEAR(hero.transform().position().x, 12, 1e-3f) << slow;
    EXPECT_EQ(hero.idleState, IDLE_STATE::GROUND);
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
  }
}

TEST_F(PlayerControllerTest, ReleaseTurnsTheHeroTowardsTheAim) {
  struct Case {
    float facing;
    float angle;
    bool rotate;
    float turnedTo;
  };
  // 90 aims left, 270 right; exactly 180 keeps the facing; a skipped update turns nothing.
  const Case cases[] = {{1, 90, true, -1},  {1, 270, true, 1}, {-1, 270, true, 1},
                        {-1, 90, true, -1}, {1, 180, true, 1}, {-1, 180, true, -1},
                        {1, 90, false, 1}};
  engine::GameObject& floor = Floor(2, 0, 60);
  PlayerController& hero = Hero(kOnFloor);
  engine::Transform& guide = *hero.animController->direction;
  for (const Case& c : cases) {
    RestOn(hero, floor);
    AimAt(hero, floor, {3, 2, -6.9f});
    // The facing is the sign of the local z scale.
    hero.transform().SetLocalScale({1, 1, c.facing});
    hero.isRotPlayer = c.rotate;
    guide.SetLocalEulerAngles({0, 0, 30});
    hero.zRotate = c.angle;
    hero.OnInputUp();
    EXPECT_FLOAT_EQ(hero.transform().localScale().z, c.turnedTo) << c.facing << " " << c.angle;
    const float guideZ = guide.localEulerAngles().z;
    // A turn mirrors the aim guide as well, from 30 to -30, which reads back as 330. Without a
    // turn it stays at 30.
    EXPECT_NEAR(guideZ, c.turnedTo == c.facing ? 30 : 330, 1e-3f) << c.facing << " " << c.angle;
    // Skipping the turn works once: the release sets the flag again, even in the case that cleared
    // it.
    EXPECT_TRUE(hero.isRotPlayer);
  }
}

TEST_F(PlayerControllerTest, AimingAtARockTargetsItAndKeepsTheStrikeTarget) {
  Floor(2);
  engine::GameObject& rock =
      Surface("Rock", "Rock", Vantor::ENV_TYPE::GROUND, {6, 3, -6.9f}, {1, 4, 1}, {6, 3, -6.9f});
  engine::GameObject& earlier = world.CreateObject("EarlierFoe");
  PlayerController& hero = Hero(kOnFloor);
  hero.enemyTarget = earlier.transform();
  Press({270, 400});
  engine::Input::Feed({670, 400}, true);
  world.Frame(1.0 / 60);
  EXPECT_EQ(hero.targetObject.Get(), &rock.transform());
  // The hit lies on the near face of the rock, its centre 6 minus half its width of 1.
  EXPECT_NEAR(hero.hitPoint.x, 5.5f, 1e-3f);
  EXPECT_EQ(hero.enemyTarget.Get(), &earlier.transform());
}

TEST_F(PlayerControllerTest, HeroRidesTheMoverItFliesTo) {
  engine::GameObject& start = Floor(2, 0, 10);
  engine::GameObject& platform = world.CreateObject("Platform");
  platform.tag = "Mover";
  engine::GameObject& top = Surface("Top", "Ground", Vantor::ENV_TYPE::GROUND, {10, 1.5f, -6.9f},
                                    {4, 1, 1}, {10, 2, -6.9f}, &platform.transform());
  PlayerController& hero = Hero(kOnFloor);
  RestOn(hero, start);
  AimAt(hero, top, {10, 2, -6.9f});
  ASSERT_TRUE(hero.playerCheck->isMover);
  hero.OnInputUp();
  // The hero is attached at release, before the move starts, and to the surface itself, not to the
  // tagged platform above it.
  EXPECT_EQ(hero.transform().parent(), &top.transform());
  hero.OnRopeGoEnd();
  Run(0.2);
  // Ten units at 22 per second take about 0.45 s, so after 0.2 s the hero is still in flight when
  // the platform shifts. It must arrive at 10 + 3, not at the spot first aimed at.
  platform.transform().SetPosition({3, 0, 0});
  Run(0.6);
  EXPECT_EQ(hero.idleState, IDLE_STATE::GROUND);
  EXPECT_NEAR(hero.transform().position().x, 13, 1e-3f) << "the move follows the platform";
  platform.transform().SetPosition({5, 1, 0});
  world.Frame(1.0 / 60);
  EXPECT_NEAR(hero.transform().position().x, 15, 1e-3f) << "and so does the rest";
  EXPECT_NEAR(hero.transform().position().y, 3.8f, 1e-3f);

  AimAt(hero, start, {-2, 2, -6.9f});
  hero.OnInputUp();
  EXPECT_EQ(hero.transform().parent(), nullptr) << "leaving it restores the start parent";
}

TEST_F(PlayerControllerTest, ColliderShapeFollowsThePoseOneFrameLater) {
  PlayerController& hero = Hero(kOnFloor, false, true);
  engine::CapsuleCollider& capsule = *hero.colliders.at(0);
  struct Case {
    Vantor::Controller::COLLIDER_TYPE type;
    IDLE_STATE resting;
    engine::CapsuleAxis axis;
    float height, radius;
    Vec3 center;
  };
  using Vantor::Controller::COLLIDER_TYPE;
  // NORMAL has two shapes and the resting state picks between them, so that state is set before
  // the request. Neighbouring rows differ in height, so a shape applied too early would fail the
  // check made before the frame.
  const Case cases[] = {
      {COLLIDER_TYPE::ATTACK_2,
       IDLE_STATE::GROUND,
       engine::CapsuleAxis::Z,
       2.3f,
       0.58f,
       {0.2f, 0.15f, -0.1f}},
      {COLLIDER_TYPE::NORMAL,
       IDLE_STATE::CELING,
       engine::CapsuleAxis::Y,
       1.43f,
       0.34f,
       {0, 0.37f, -0.1f}},
      {COLLIDER_TYPE::NORMAL,
       IDLE_STATE::GROUND,
       engine::CapsuleAxis::Y,
       1.8f,
       0.34f,
       {0, 0.1f, -0.1f}},
      {COLLIDER_TYPE::AIR,
       IDLE_STATE::AIR,
       engine::CapsuleAxis::Y,
       1.29f,
       0.34f,
       {0, 0.34f, -0.16f}},
  };
  for (const Case& c : cases) {
    hero.idleState = c.resting;
    const float before = capsule.height();
    hero.SetRadiusRig(c.type);
    EXPECT_EQ(capsule.height(), before) << "not before the next frame";
    world.Frame(1.0 / 60);
    EXPECT_EQ(capsule.direction(), c.axis);
    EXPECT_FLOAT_EQ(capsule.height(), c.height);
    EXPECT_FLOAT_EQ(capsule.radius(), c.radius);
    EXPECT_EQ(capsule.center(), c.center);
  }
}

TEST_F(PlayerControllerTest, AttackPoseComesFromTheAimSector) {
  struct Case {
    float angle;
    std::set<std::string> poses;
  };
  // Near vertical one pose is left: attack2 upwards, attack3 downwards. The sectors between offer
  // several, and the pose varies from call to call.
  const Case cases[] = {{0, {"attack2"}},
                        {350, {"attack2"}},
                        {30, {"attack1", "attack2"}},
                        {80, {"attack1", "attack2", "attack3"}},
                        {120, {"attack1", "attack3"}},
                        {170, {"attack3"}},
                        {190, {"attack3"}}};
  PlayerController& hero = Hero(kOnFloor);
  for (const Case& c : cases) {
    std::set<std::string> seen;
    hero.zRotate = c.angle;
    // Repeated calls gather the whole set for a sector; a single call could show just one of its
    // poses.
    for (int i = 0; i < 60; ++i) {
      // Cleared so that a call which plays nothing adds an empty name and fails the comparison,
      // instead of repeating the previous pose.
      hero.animController->lastNameAnim.clear();
      hero.PlayAnimAttack();
      seen.insert(hero.animController->lastNameAnim);
    }
    EXPECT_EQ(seen, c.poses) << c.angle;
  }
}

TEST_F(PlayerControllerTest, FallingHeroLandsOnAFloorButNotAgainOnTheSameOne) {
  engine::GameObject& floor = Floor(2);
  PlayerController& hero = Hero({1, 6, -6.9f}, false, true);
  // A floor that is still the last target is not landed on, as the second half shows, so the first
  // fall must start without one.
  hero.lastTarget.Reset();
  hero.actionState = ACTION_STATE::FLY;
  hero.idleState = IDLE_STATE::AIR;
  hero.nextState = IDLE_STATE::WALL;
  hero.Failing();
  EXPECT_NEAR(hero.rig->velocity().y, GameData::VelocityFail(), 1e-4f);
  Run(1);
  EXPECT_EQ(hero.idleState, IDLE_STATE::GROUND) << "a fall lands whatever nextState says";
  EXPECT_EQ(hero.actionState, ACTION_STATE::IDLE);
  EXPECT_FALSE(hero.isFail);
  EXPECT_EQ(hero.lastTarget.Get(), &floor.transform());
  EXPECT_NEAR(hero.transform().position().y, 2.8f, 0.01f);
  EXPECT_NEAR(hero.cachePos.x, 1, 1e-3f);
  EXPECT_EQ(hero.cacheLastTarget.Get(), &floor.transform());

  // lastTarget still names this floor, so lifting the hero and letting it fall again must not
  // produce a landing.
  hero.transform().SetPosition({1, 4, -6.9f});
  hero.idleState = IDLE_STATE::AIR;
  hero.Failing();
  Run(1);
  EXPECT_EQ(hero.idleState, IDLE_STATE::AIR) << "the floor it rests on is not landed on again";
}

TEST_F(PlayerControllerTest, PressInTheAirSlowsTimeThenTheHeroSinks) {
  PlayerController& hero = Hero({0, 20, -6.9f});
  hero.actionState = ACTION_STATE::FLY;
  hero.idleState = IDLE_STATE::AIR;
  hero.direction = {1, 0, 0};
  // Zeroed first, so the speed measured after the press can only come from the press, which pushes
  // along direction.
  hero.rig->SetVelocity({});
  Press({270, 400});
  EXPECT_EQ(hero.actionState, ACTION_STATE::SEE_AIR);
  EXPECT_FLOAT_EQ(world.timeScale(), GameData::SlowingFactor());
  // The physics step shrinks with the time scale, which keeps the number of steps per real second
  // the same.
  EXPECT_NEAR(world.timeSettings().fixedDeltaTime, 0.02f * GameData::SlowingFactor(), 1e-7f);
  EXPECT_NEAR(hero.rig->velocity().x, GameData::MoveSpeed(), 1e-4f);
  EXPECT_TRUE(hero.rig->useGravity());

  Run(GameData::TimeSlowmotionWhenFly() + 0.05);
  EXPECT_FALSE(hero.rig->useGravity());
  EXPECT_NEAR(hero.rig->velocity().x, 0, 1e-4f);
  // Once the slow-motion time is over, the forward push and gravity give way to a steady sink of 4
  // units per second, while time itself stays slowed.
  EXPECT_NEAR(hero.rig->velocity().y, -4, 1e-4f);
  EXPECT_TRUE(hero.CheckIsSlowMotion());
}

TEST_F(PlayerControllerTest, WatchdogRestoresFullSpeedAfterTwoRealSeconds) {
  PlayerController& hero = Hero(kOnFloor);
  hero.SetTimeScale(0.25f);
  EXPECT_FLOAT_EQ(world.timeScale(), 0.25f);
  EXPECT_FLOAT_EQ(world.timeSettings().fixedDeltaTime, 0.005f);
  // The two runs bracket the limit: after 1.9 s the slow scale still holds, and after 2.05 s in
  // total the scale and the physics step are both back to normal.
  Run(1.9);
  EXPECT_FLOAT_EQ(world.timeScale(), 0.25f);
  Run(0.15);
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
  EXPECT_FLOAT_EQ(world.timeSettings().fixedDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(hero.timeScale, 1);
}

TEST_F(PlayerControllerTest, BotLeavesTimeAloneAndTouchInputToTheHero) {
  // The bot is created first, so the single listener counted at the end can only be the hero's.
  PlayerController& bot = Hero(kOnFloor, true);
  bot.SetTimeScale(0.3f);
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
  EXPECT_FLOAT_EQ(bot.timeScale, 1);
  EXPECT_NE(PlayerController::Instance.Get(), &bot);
  EXPECT_TRUE(ListenInput::Instance()->actionInputDown.Empty());

  PlayerController& hero = Hero({5, 2.8f, -6.9f});
  EXPECT_EQ(PlayerController::Instance.Get(), &hero);
  EXPECT_EQ(ListenInput::Instance()->actionInputDown.Count(), 1u);
}

}  // namespace
}  // namespace herotest
