// The hero's poses, aim arrow, rope shot and collider shapes, on the shipped skin models.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "controller/hero/RopeBridge.h"
#include "core/Random.h"
#include "foundation/Data.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsSettings.h"
#include "physics/Rigidbody.h"
#include "prefs/Prefs.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "view/BoxView.h"

namespace {

using engine::Resources;
using engine::Vec3;
using Vantor::GameData;
using Vantor::Controller::COLLIDER_TYPE;
using Vantor::Controller::IDLE_STATE;
using Vantor::Controller::PlayerAnimationConrtoller;
using Vantor::Controller::PlayerController;

const char* kShippedContent = VANTOR_SOURCE_DIR "/content";

// Runs a hero on the shipped skin 1 and steps the world in frames of 1/60 second. Tests take the
// hero from Hero() and its pose controller from Model(), then call the controller directly and
// read its fields back. Prefs, the resource cache and isGameOver outlive a test, so TearDown
// resets them.
class HeroModel : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoots({kShippedContent});
    engine::PhysicsSettings::LoadFromContent();  // templates name layers, as at start-up
    Resources::ClearCache();
    // Layer names first, as the game's start-up does: the skin models name their ragdoll's.
    engine::PhysicsSettings::LoadFromContent();
    engine::Prefs::DeleteAll();
    // Chosen after the prefs are wiped and before a hero exists, since the hero picks its model by
    // this choice.
    Vantor::Data::SetSkinPlayer(1);
    world.Instantiate(*Resources::LoadTemplate("Config/GameData"));
  }
  void TearDown() override {
    engine::Prefs::DeleteAll();
    PlayerController::isGameOver = false;
    Resources::ClearCache();
  }

  // A started hero at the play depth wearing skin 1, its model set up.
  PlayerController& Hero() {
    auto* probe = world.CreateObject("PlayerCheck").AddComponent<Vantor::PlayerCheck>();
    engine::GameObject& o = world.CreateObject("Hero");
    // Inactive until the body, capsule and probe are in place, so the controller starts with them
    // present.
    o.SetActive(false);
    o.transform().SetPosition({0, 0, -6.9f});
    o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.34f);
    auto* hero = o.AddComponent<PlayerController>();
    hero->playerCheck = probe;
    o.SetActive(true);
    // Six frames give the controller time to start and set up its model, which Model() relies on.
    Run(0.1);
    hero->isStart = true;
    return *hero;
  }

  PlayerAnimationConrtoller& Model(PlayerController& hero) {
    PlayerAnimationConrtoller* c = hero.animController.Get();
    if (!c) ADD_FAILURE() << "the hero's model was not set up";
    return *c;
  }

  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.Frame(1.0 / 60);
  }

  engine::World world;
};

// The queue holds the pose being played and one follower, and a newer request replaces the
// follower. The calls leave [idle2], then [idle2, swing3], then [idle2, see1].
TEST_F(HeroModel, PoseQueueKeepsTheFirstAndLastOfThreeQuickRequests) {
  PlayerAnimationConrtoller& c = Model(Hero());
  c.PlayAnim("idle2");
  c.PlayAnim("swing3");
  c.PlayAnim("see1");
  EXPECT_EQ(c.listCacheAnim, (std::vector<std::string>{"idle2", "see1"}));

  // The head is fired at once, so the record starts with idle2. Later entries are added only when
  // the name changes.
  std::vector<std::string> fired{c.lastPlayAnimName};
  bool swingEverSet = false;
  // Forty frames are about 0.67 seconds, enough for two holds of a quarter second and an empty
  // queue at the end.
  for (int i = 0; i < 40; ++i) {
    world.Frame(1.0 / 60);
    // Sampled in each frame, because a trigger raised only briefly would be gone by the end of the
    // loop.
    swingEverSet |= c.anim->GetBool("swing3");
    if (fired.back() != c.lastPlayAnimName) fired.push_back(c.lastPlayAnimName);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"idle2", "see1"}));
  EXPECT_FALSE(swingEverSet);
  EXPECT_EQ(c.anim->GetCurrentStateInfo(0).name, "Aim_Ground");
  EXPECT_TRUE(c.listCacheAnim.empty());
}

TEST_F(HeroModel, PoseQueueHoldsItsHeadForAQuarterOfARealSecondInSlowMotion) {
  PlayerAnimationConrtoller& c = Model(Hero());
  // A quarter of a real second is 15 frames. If the hold ran on scaled time it would take 2.5
  // seconds, or 150 frames, and the loop would stop at its cap of 100.
  world.SetTimeScale(0.1f);
  c.PlayAnim("idle1");
  c.PlayAnim("see1");
  int frames = 0;
  while (c.lastPlayAnimName != "see1" && frames < 100) {
    world.Frame(1.0 / 60);
    ++frames;
  }
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
}

TEST_F(HeroModel, SameRestPoseTwiceQueuesOnce) {
  PlayerAnimationConrtoller& c = Model(Hero());
  c.PlayAnimIdle(3);
  c.PlayAnimIdle(3);
  // The second request is dropped because it equals lastNameAnim, the last pose asked for. That
  // field is separate from lastPlayAnimName, the last pose actually fired.
  EXPECT_EQ(c.listCacheAnim, std::vector<std::string>{"idle3"});
  EXPECT_EQ(c.lastNameAnim, "idle3");
}

TEST_F(HeroModel, AimClipIsFrozenAtTheAngleMirroredByTheFacing) {
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  c.PlayAnimSee(1);
  struct Case {
    float facing, angle, expectedTime;
  };
  // The clip time is the angle's share of a full turn, and one minus that when the hero faces the
  // other way. So 90 gives 0.25 or, mirrored, 0.75, and 270 unmirrored gives 0.75 as well.
  for (Case k : {Case{1, 90, 0.25f}, Case{-1, 90, 0.75f}, Case{1, 270, 0.75f}}) {
    SCOPED_TRACE(testing::Message() << "facing " << k.facing << " angle " << k.angle);
    // The sign of the local z scale is the facing.
    hero.transform().SetLocalScale({1, 1, k.facing});
    c.StartRecord(k.angle);
    // Turned to the angle in world space whichever way the hero faces: 90 aims along -x.
    Vec3 dir = c.GetDirectorArrow();
    float side = k.angle == 90 ? -1.0f : 1.0f;
    EXPECT_NEAR(dir.x, side, 1e-4);
    EXPECT_NEAR(dir.y, 0, 1e-4);
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    engine::AnimatorStateInfo info = c.anim->GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Aim_Ground");
    EXPECT_NEAR(info.normalizedTime, k.expectedTime, 1e-5);
    // Zero speed holds the clip at the chosen time; otherwise the pose would run on from the aimed
    // angle.
    EXPECT_EQ(c.anim->speed(), 0);
  }
}

TEST_F(HeroModel, AimSweepsPointTheAimingArmAlongTheAngle) {
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  // Indexed by state minus one: the ground aim uses the left arm, the other three the right.
  const char* arms[] = {"Body/ArmL", "Body/ArmR", "Body/ArmR", "Body/ArmR"};
  for (int state : {1, 2, 3, 4}) {
    for (float facing : {1.0f, -1.0f}) {
      for (float angle : {0.0f, 45.0f, 90.0f, 200.0f, 300.0f}) {
        SCOPED_TRACE(testing::Message()
                     << "state " << state << " facing " << facing << " angle " << angle);
        hero.transform().SetLocalScale({1, 1, facing});
        c.PlayAnimSee(state);
        c.StartRecord(angle);
        world.Frame(1.0 / 60);
        engine::Transform* shoulder = c.transform().Find(arms[state - 1]);
        ASSERT_TRUE(shoulder);
        // Two steps down the arm's second children lead to the hand.
        engine::Transform* hand = shoulder->GetChild(1)->GetChild(1);
        Vec3 arm = hand->position() - shoulder->position();
        // Only x and y count, since the arm may also reach in depth.
        engine::Vec2 along = engine::Vec2{arm.x, arm.y}.Normalized();
        float rad = angle * 3.14159265f / 180;
        // Angle 0 is up and grows counter-clockwise, so the aim is (-sin, cos): 90 gives (-1, 0).
        // A dot product above 0.97 keeps the arm within about 14 degrees of it.
        EXPECT_GT(along.x * -std::sin(rad) + along.y * std::cos(rad), 0.97f);
      }
    }
  }
}

TEST_F(HeroModel, ArrowTailIsAtTheHeroDepthAndHeadIsAhead) {
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  c.PlayAnimSee(1);
  c.StartRecord(0);
  Vec3 tail = c.GetArrowPos();
  // Compared without a tolerance beyond float rounding: the tail has to lie in the hero's own
  // plane, whatever depth the hand has in the pose.
  EXPECT_FLOAT_EQ(tail.z, hero.transform().position().z);
  Vec3 dir = c.GetDirectorArrow();
  EXPECT_NEAR(dir.y, 1, 1e-4);
  EXPECT_TRUE(c.arrow->gameObject().activeSelf());
}

TEST_F(HeroModel, RopeIsFastOnlyFromTheFarDistanceOn) {
  float far = GameData::DistanceCheckRopeFar();
  EXPECT_EQ(PlayerAnimationConrtoller::RopeSpeed(far), GameData::SpeedRopeFar());
  // The far distance itself counts as far. The largest float below it must still get the near
  // speed.
  EXPECT_EQ(PlayerAnimationConrtoller::RopeSpeed(std::nextafter(far, 0.0f)),
            GameData::SpeedRopeNear());

  PlayerAnimationConrtoller& c = Model(Hero());
  int arrivals = 0;
  c.OnRopeGoEnd.Add([&arrivals] { ++arrivals; });
  // One shot on each side of the limit, half a unit away from it.
  for (float d : {far - 0.5f, far + 0.5f}) {
    SCOPED_TRACE(d);
    Vec3 start = c.ropeL->StartPoint->position();
    Vec3 point = start + Vec3{d, 0, 0};
    float speed = d < far ? GameData::SpeedRopeNear() : GameData::SpeedRopeFar();
    c.SetRopeEndPoint(point, IDLE_STATE::GROUND, false);
    // Travel time is distance over speed, but no more than the tuned maximum.
    EXPECT_NEAR(c.totalTimeMove, std::min(d / speed, GameData::TimeMaxRopeMove()), 1e-4);
    EXPECT_NEAR(c.ropeLength, d / 36, 1e-4);
    EXPECT_TRUE(c.ropeL->gameObject().activeSelf());
    EXPECT_FALSE(c.ropeR->gameObject().activeSelf());
    // The listener stays attached for both shots, so the count is compared with its value before
    // this one.
    int before = arrivals;
    Run(0.3);
    EXPECT_EQ(arrivals, before + 1);
    EXPECT_NEAR(Vec3::Distance(c.ropeL->EndPoint->position(), point), 0, 1e-3);
  }
}

TEST_F(HeroModel, AttackPoseFollowsTheAimSector) {
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  // A fixed seed makes the random picks the same in each run.
  engine::Random::Seed(7);
  struct Case {
    float angle;
    std::set<std::string> poses;
  };
  // The angles come from both sides of straight up: 350 acts like 10, 330 like 30, 280 like 80 and
  // 200 like 160. The limit 22.5 belongs to the wider sector, while 22.4 is still attack2 alone. A
  // full 360 is not folded to 0: it gives attack3, where 0 gives attack2.
  const std::vector<Case> cases = {
      {0, {"attack2"}},
      {22.4f, {"attack2"}},
      {350, {"attack2"}},
      {22.5f, {"attack1", "attack2"}},
      {330, {"attack1", "attack2"}},
      {70, {"attack1", "attack2", "attack3"}},
      {280, {"attack1", "attack2", "attack3"}},
      {120, {"attack1", "attack3"}},
      {225, {"attack1", "attack3"}},
      {157.5f, {"attack3"}},
      {200, {"attack3"}},
      {360, {"attack3"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    std::set<std::string> seen;
    // The pose is drawn at random within a sector, so it is drawn 60 times. Comparing the sets
    // then catches a pose that never comes up as well as one that should not.
    for (int i = 0; i < 60; ++i) {
      // Cleared because the name of the last request is what gets recorded, and a leftover name
      // would make a repeated pose look like one already asked for.
      c.lastNameAnim.clear();
      hero.zRotate = k.angle;
      hero.PlayAnimAttack();
      seen.insert(c.lastNameAnim);
    }
    EXPECT_EQ(seen, k.poses);
  }
}

TEST_F(HeroModel, ColliderShapesFollowThePoseAndTheCeiling) {
  PlayerController& hero = Hero();
  engine::CapsuleCollider& capsule = *hero.colliders.front();
  struct Case {
    COLLIDER_TYPE type;
    IDLE_STATE rest;
    engine::CapsuleAxis axis;
    float height, radius;
    Vec3 center;
  };
  // On a ceiling the resting capsule is shorter and sits higher: its lower end moves from 0.1 -
  // 0.9 = -0.8 to 0.37 - 0.715 = -0.345. Attack shapes lie along z, and ATTACK_1 keeps its usual
  // size even when the hero rests on a ceiling.
  const std::vector<Case> cases = {
      {COLLIDER_TYPE::NORMAL,
       IDLE_STATE::GROUND,
       engine::CapsuleAxis::Y,
       1.8f,
       0.34f,
       {0, 0.1f, -0.1f}},
      {COLLIDER_TYPE::NORMAL,
       IDLE_STATE::CELING,
       engine::CapsuleAxis::Y,
       1.43f,
       0.34f,
       {0, 0.37f, -0.1f}},
      {COLLIDER_TYPE::ATTACK_1,
       IDLE_STATE::CELING,
       engine::CapsuleAxis::Z,
       2.3f,
       0.58f,
       {0, 0.1f, -0.1f}},
      {COLLIDER_TYPE::ATTACK_2,
       IDLE_STATE::GROUND,
       engine::CapsuleAxis::Z,
       2.3f,
       0.58f,
       {0.2f, 0.15f, -0.1f}},
      {COLLIDER_TYPE::AIR,
       IDLE_STATE::AIR,
       engine::CapsuleAxis::Y,
       1.29f,
       0.34f,
       {0, 0.34f, -0.16f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    // Set before SetRadiusRig, since the shape depends on the resting place as well as on the
    // type.
    hero.idleState = k.rest;
    hero.SetRadiusRig(k.type);
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(capsule.direction(), k.axis);
    EXPECT_FLOAT_EQ(capsule.height(), k.height);
    EXPECT_FLOAT_EQ(capsule.radius(), k.radius);
    EXPECT_EQ(capsule.center(), k.center);
  }
}

// Hero at x 0 moving 3 units in 0.3 s (speed 10); the object 6 units away comes back at
// 10 × PullSpeed and the rope hides after 6 ÷ (10 + 10 × PullSpeed) seconds.
class HeroPull : public HeroModel {
 protected:
  void SetUp() override {
    HeroModel::SetUp();
    hero = &Hero();
    c = &Model(*hero);
    // The probe marks where the hero is heading, 3 units off; with the 0.3 seconds passed to
    // RopePullBack this gives the speed of 10.
    hero->playerCheck->transform().SetPosition({3, 0, -6.9f});
    // Swing 1 makes the left rope the current one, which is the rope the tests below look at.
    c->PlayAnimSwing(1, true);
  }
  engine::GameObject& Target(Vantor::Controller::ENEMY_TYPE type) {
    engine::GameObject& o = world.CreateObject("Enemy");
    o.transform().SetPosition({6, 0, -6.9f});
    o.AddComponent<Vantor::Controller::EnemyController>()->type = type;
    return o;
  }
  // When the rope hides: hero and object close the gap of 6 together. With a PullSpeed of 2 that
  // is 6 / (10 + 20) = 0.2 seconds.
  float T1() const { return 6 / (10 + 10 * GameData::PullSpeed()); }
  // When the object arrives: it covers the 6 units alone, so with a PullSpeed of 2 it takes 6 / 20
  // = 0.3 seconds, always later than T1.
  float T2() const { return 6 / (10 * GameData::PullSpeed()); }
  PlayerController* hero = nullptr;
  PlayerAnimationConrtoller* c = nullptr;
};

TEST_F(HeroPull, AShieldBearerIsNotPulledTheRopeOnlyRetracts) {
  engine::GameObject& enemy = Target(Vantor::Controller::ENEMY_TYPE::SHIELD);
  c->RopePullBack(0.3f, &enemy.transform());
  EXPECT_FALSE(hero->isPull);
  Run(0.4);
  // Exact equality, because the enemy must not be moved at all. The rope shrinks its links to
  // almost nothing instead.
  EXPECT_EQ(enemy.transform().position(), (Vec3{6, 0, -6.9f}));
  EXPECT_NEAR(c->ropeL->ropeSegLen, 0.01f, 1e-4);
}

TEST_F(HeroPull, AnEnemyComesToTheHeroWhilePressesAreLocked) {
  engine::GameObject& enemy = Target(Vantor::Controller::ENEMY_TYPE::SWORD);
  c->RopePullBack(0.3f, &enemy.transform());
  EXPECT_TRUE(hero->isPull);
  // The checks fall at T1 - 0.05, T1 + 0.05 and T2 + 0.05. The lock has to outlast the rope and
  // end only when the enemy has arrived.
  Run(T1() - 0.05);
  EXPECT_TRUE(c->ropeL->gameObject().activeSelf());
  Run(0.1);
  EXPECT_FALSE(c->ropeL->gameObject().activeSelf());
  EXPECT_TRUE(hero->isPull);
  Run(T2() - T1());
  EXPECT_FALSE(hero->isPull);
  EXPECT_LT(Vec3::Distance(enemy.transform().position(), hero->transform().position()), 1e-3);
}

TEST_F(HeroPull, APulledBoxLosesItsTutorialHint) {
  engine::GameObject& box = world.CreateObject("Box");
  box.transform().SetPosition({6, 0, -6.9f});
  engine::GameObject& hint = world.CreateObject("Hint", &box.transform());
  // The hint is switched off by the call itself, before a frame has run.
  box.AddComponent<Vantor::Controller::BoxView>()->tutorial = hint;
  c->RopePullBack(0.3f, &box.transform());
  EXPECT_FALSE(hint.activeSelf());
  Run(T2() + 0.05);
  EXPECT_LT(Vec3::Distance(box.transform().position(), hero->transform().position()), 1e-3);
}

TEST_F(HeroModel, AimPosesCarryTheArrowInTheHandOfTheirRope) {
  PlayerAnimationConrtoller& c = Model(Hero());
  for (int state : {1, 2, 3, 4}) {
    SCOPED_TRACE(state);
    c.PlayAnimSee(state);
    RopeBridge* holder = state == 1 ? c.ropeL.Get() : c.ropeR.Get();
    // The arrow shares its parent with the rope of the same hand and sits at that parent's origin,
    // so it follows the hand through the pose.
    EXPECT_EQ(c.arrow->parent(), holder->transform().parent());
    EXPECT_EQ(c.arrow->localPosition(), Vec3{});
    EXPECT_TRUE(c.arrow->gameObject().activeSelf());
  }
  const char* clips[] = {"Aim_Ground", "Aim_Wall", "Aim_Celing", "Aim_Air"};
  EXPECT_EQ(c.animationName, clips[3]);
  // A swing hides the arrow even when it repeats the last pose.
  c.PlayAnimSwing(2, false);
  // Switched back on by hand, so the repeated swing has something to hide.
  c.ActiveArrow(true);
  c.PlayAnimSwing(2, false);
  EXPECT_FALSE(c.arrow->gameObject().activeSelf());
}

TEST_F(HeroModel, SwingFromAWallAimPlaysAtOnceWithItsRope) {
  PlayerAnimationConrtoller& c = Model(Hero());
  c.PlayAnimSee(2);
  c.PlayAnimSwing(4, true);
  // One frame is far less than the quarter-second hold of the queue, so the swing can only be
  // playing if it did not wait behind the aim pose.
  world.Frame(1.0 / 60);
  EXPECT_EQ(c.anim->GetCurrentStateInfo(0).name, "Swing_04");
  EXPECT_TRUE(c.ropeR->gameObject().activeSelf());
  EXPECT_FALSE(c.ropeL->gameObject().activeSelf());
  EXPECT_EQ(c._currentRope.Get(), c.ropeR.Get());
}

TEST_F(HeroModel, HitFlashIgnoresRepeatsAndChangesWithinATenthOfASecond) {
  PlayerAnimationConrtoller& c = Model(Hero());
  // Moves past the start-up, so that the first change is not itself refused as too early.
  Run(0.2);
  c.OnHit(true);
  EXPECT_TRUE(c.isOnHit);
  EXPECT_TRUE(c.animHit->GetBool("OnHit"));
  c.OnHit(false);
  EXPECT_TRUE(c.isOnHit) << "changed back within 0.1 s";
  // Now more than a tenth of a second has passed since the flash began, and the same call that was
  // ignored above takes effect.
  Run(0.15);
  c.OnHit(false);
  EXPECT_FALSE(c.isOnHit);
  EXPECT_TRUE(c.animHit->GetBool("OnNormal"));
}

TEST_F(HeroModel, RopeTipRidesAMovingPlatform) {
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  engine::GameObject& platform = world.CreateObject("Platform");
  // The flag keeps the probe's world position, so the aim is not shifted by the new parent.
  hero.playerCheck->transform().SetParent(&platform.transform(), true);
  hero.playerCheck->isMover = true;
  Vec3 point = c.ropeR->StartPoint->position() + Vec3{0, 4, 0};
  c.SetRopeEndPoint(point, IDLE_STATE::WALL, false);
  Run(0.1);
  platform.transform().SetPosition({2, 0, 0});
  Run(0.3);
  EXPECT_EQ(c.ropeR->EndPoint->parent(), &platform.transform());
  // The platform moved 2 along x after the shot, so the tip has to end 2 to the right of the point
  // that was aimed at.
  EXPECT_LT(Vec3::Distance(c.ropeR->EndPoint->position(), point + Vec3{2, 0, 0}), 1e-3);
}

TEST_F(HeroModel, WebPuffMarksTheAimedPointForASecond) {
  world.Instantiate(*Resources::LoadTemplate("Effects/ControlPool"));
  PlayerController& hero = Hero();
  PlayerAnimationConrtoller& c = Model(hero);
  engine::GameObject& room = world.CreateObject("Room");
  // The puff is placed under the probe's parent. Giving the probe a room of its own lets the
  // search below tell this puff from other particle systems.
  hero.playerCheck->transform().SetParent(&room.transform(), true);
  // The puff is turned to suit the surface being landed on, so the landing state is set before the
  // shot.
  hero.nextState = IDLE_STATE::GROUND;
  Vec3 point = c.ropeL->StartPoint->position() + Vec3{3, -1, 0};
  c.SetRopeEndPoint(point, IDLE_STATE::GROUND, true);
  Run(0.2);
  auto puffs = [&] {
    std::vector<engine::Transform*> out;
    for (auto* p : world.FindObjectsOfType<engine::ParticleSystem>())
      if (p->transform().parent() == &room.transform()) out.push_back(&p->transform());
    return out;
  };
  ASSERT_EQ(puffs().size(), 1u);
  engine::Transform& puff = *puffs().front();
  EXPECT_LT(Vec3::Distance(puff.position(), point), 1e-3);
  EXPECT_LT(Vec3::Distance(puff.localEulerAngles(), Vec3{0, 350, 90}), 1e-2)
      << "right of the hand, landing on a floor";
  // With the 0.2 seconds already run this makes 1.2, past the one second the puff stays.
  Run(1.0);
  EXPECT_TRUE(puffs().empty());
}

TEST_F(HeroModel, PoseCheckMatchesRestPosesToTheirClips) {
  struct Case {
    const char* pose;
    const char* clip;
    bool matches;
  };
  // The first three rest poses accept clips of their own surface and refuse those of another.
  // Air_Idle is not accepted for idle4, and poses other than rest, such as swing2 and die, accept
  // an idle clip of an unrelated surface.
  for (Case k : {Case{"idle1", "Ground_Rebounce", true}, Case{"idle1", "Wall_Idle", false},
                 Case{"idle2", "Wall_Idle", true}, Case{"idle3", "Celing_Rebounce", true},
                 Case{"idle3", "Ground_Idle", false}, Case{"idle4", "Air_Idle", false},
                 Case{"swing2", "Ground_Idle", true}, Case{"die", "Wall_Idle", true}}) {
    EXPECT_EQ(PlayerAnimationConrtoller::ClipMatchesPose(k.pose, k.clip), k.matches)
        << k.pose << " / " << k.clip;
  }
}

TEST_F(HeroModel, EverySkinOfBothCataloguesHasACompleteModel) {
  auto config = Resources::Load<GameConfig>("Config/GameConfig");
  ASSERT_TRUE(config);
  std::vector<int> ids;
  for (const auto& s : config->skinDataMain) ids.push_back(s.skinID);
  for (const auto& s : config->skinDataXmas) ids.push_back(s.skinID);
  // With no skins the loop below would pass without checking anything.
  ASSERT_FALSE(ids.empty());
  const char* states[] = {"Aim_Ground_Idle", "Aim_Ground",      "Aim_Wall",  "Aim_Celing",
                          "Aim_Air",         "Swing_01",        "Swing_02",  "Swing_03",
                          "Swing_04",        "Attack_01",       "Attack_02", "Attack_03",
                          "Ground_Idle",     "Ground_Rebounce", "Wall_Idle", "Wall_Rebounce",
                          "Celing_Idle",     "Celing_Rebounce"};
  const char* triggers[] = {"idle1",  "idle2", "idle3", "idle4", "swing1", "swing2", "swing3",
                            "swing4", "see1",  "see2",  "see3",  "see4",   "die"};
  for (int id : ids) {
    SCOPED_TRACE(id);
    auto tpl = Resources::LoadTemplate("Player/Player_" + std::to_string(id));
    ASSERT_TRUE(tpl);
    engine::GameObject& m = world.Instantiate(*tpl);
    auto* c = m.GetComponent<PlayerAnimationConrtoller>();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->anim && c->animHit && c->arrow && c->direction && c->up && c->ropeL && c->ropeR);
    ASSERT_GE(c->arrow->childCount(), 1);
    // The arrow's head and tail are children 10 and 11 of the pivot, so fewer than 12 would leave
    // one of them out.
    EXPECT_GE(c->arrow->GetChild(0)->childCount(), 12);
    for (const char* s : states) EXPECT_TRUE(c->anim->HasState(0, s)) << s;
    for (const char* t : triggers) EXPECT_TRUE(c->anim->HasParameter(t)) << t;
    EXPECT_TRUE(c->animHit->HasParameter("OnHit") && c->animHit->HasParameter("OnNormal"));
    ASSERT_TRUE(c->GetMesh());
    EXPECT_EQ(c->GetMesh()->sharedMaterials.size(), id == 14 ? 2u : 1u);
    // Removed before the next skin, so the models do not pile up in the world.
    world.Destroy(m);
  }
}

TEST(RopeBridgeChain, HangsBetweenItsPinnedEndsAtTheRestLength) {
  engine::World world;
  engine::GameObject& o = world.CreateObject("Rope");
  // Inactive until both ends are assigned, so the rope does not start without them.
  o.SetActive(false);
  engine::GameObject& start = world.CreateObject("Start");
  engine::GameObject& end = world.CreateObject("End");
  end.transform().SetPosition({1.5f, 0, 0});
  o.AddComponent<engine::LineRenderer>();
  auto* rope = o.AddComponent<RopeBridge>();
  rope->StartPoint = start.transform();
  rope->EndPoint = end.transform();
  o.SetActive(true);
  // Two seconds let the chain swing out and come to rest before it is measured.
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);

  ASSERT_EQ(rope->ropeSegments.size(), 25u);
  EXPECT_EQ(rope->ropeSegments.front().posNow, (engine::Vec2{0, 0}));
  // The last pass may nudge the tip's point after pinning it; it stays within a hair.
  EXPECT_LT(engine::Vec2::Distance(rope->ropeSegments.back().posNow, {1.5f, 0}), 0.01f);
  // 24 links of 0.1 between ends 1.5 apart: the chain sags below them.
  EXPECT_LT(rope->ropeSegments[12].posNow.y, -0.3f);
  // Starts at the second point, so the link next to the pinned start is left out; the remaining 23
  // are checked.
  for (size_t i = 1; i + 1 < rope->ropeSegments.size(); ++i) {
    float link =
        engine::Vec2::Distance(rope->ropeSegments[i].posNow, rope->ropeSegments[i + 1].posNow);
    EXPECT_NEAR(link, 0.1f, 0.02f) << i;
  }
  auto* line = o.GetComponent<engine::LineRenderer>();
  EXPECT_EQ(line->positionCount(), 25);
  EXPECT_FLOAT_EQ(line->startWidth, 0.055f);
}

// The rope is a light core over a wider dark outline lying just behind it; both thin as the
// tip flies away, but never below their floor share.
TEST(RopeBridgeChain, DrawsACoreOverAWiderOutlineThatThinAsTheRopeStretches) {
  engine::World world;
  engine::GameObject& o = world.CreateObject("Rope");
  o.SetActive(false);
  engine::GameObject& start = world.CreateObject("Start");
  engine::GameObject& end = world.CreateObject("End");
  auto* core = o.AddComponent<engine::LineRenderer>();
  auto* under = world.CreateObject("Outline", &o.transform()).AddComponent<engine::LineRenderer>();
  auto* rope = o.AddComponent<RopeBridge>();
  rope->StartPoint = start.transform();
  rope->EndPoint = end.transform();
  rope->outline = under;
  rope->lineWidth = 0.09f;
  rope->outlineWidth = 0.07f;
  rope->minWidthFactor = 0.7f;
  o.SetActive(true);

  // Past the rest length the width falls with the square root of rest over distance: at 3.2 that
  // is about 0.866. At 40 the root would be about 0.245, so minWidthFactor holds it at 0.7.
  struct Case {
    float tipX;
    float factor;
  } cases[] = {{1.5f, 1.0f},                     // slack: full width
               {3.2f, std::sqrt(2.4f / 3.2f)},  // a third past the rest length of 2.4
               {40.0f, 0.7f}};                   // far past it: the floor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipX);
    end.transform().SetPosition({c.tipX, 0, 0});
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_NEAR(core->startWidth, 0.09f * c.factor, 0.01f);
    // outlineWidth is the extra width over the core, not the outline's own width: at full size the
    // outline is 0.09 + 0.07 = 0.16 wide.
    EXPECT_NEAR(under->startWidth - core->startWidth, 0.07f * c.factor, 0.01f);
    ASSERT_EQ(under->positionCount(), core->positionCount());
    // Both lines run through the same points; only the depth differs, by outlineDepth, so the
    // outline does not cover the core.
    EXPECT_FLOAT_EQ(under->GetPosition(5).x, core->GetPosition(5).x);
    EXPECT_FLOAT_EQ(under->GetPosition(5).z, core->GetPosition(5).z + rope->outlineDepth);
  }
}

// The shipped hero's ropes carry their outline, darker than the core.
TEST_F(HeroModel, ShippedRopesHaveADarkOutline) {
  PlayerAnimationConrtoller& c = Model(Hero());
  for (RopeBridge* rope : {c.ropeL.Get(), c.ropeR.Get()}) {
    ASSERT_TRUE(rope);
    ASSERT_TRUE(rope->outline);
    auto* core = rope->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(core);
    // Perceived brightness from 0 to 1, with green weighing most. The limits of 0.3 and 0.8 ask
    // for a clear contrast, not just any difference.
    auto luma = [](const engine::LineRenderer& l) {
      engine::Color k = l.sharedMaterial()->color;
      return 0.3f * k.r + 0.59f * k.g + 0.11f * k.b;
    };
    EXPECT_LT(luma(*rope->outline), 0.3f);
    EXPECT_GT(luma(*core), 0.8f);
    EXPECT_GT(rope->outlineWidth, 0);
  }
}

}  // namespace
