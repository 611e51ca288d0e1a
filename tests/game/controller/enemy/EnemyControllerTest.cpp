// The foot soldier's sight, attack timer, killing strike, blood, ragdoll and grey fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hero/HeroRoom.h"
#include "anim/Animator.h"
#include "controller/enemy/EnemyAnimationController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/enemy/EnemySee.h"
#include "controller/RagdollView.h"
#include "foundation/GameData.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Material.h"
#include "render/SkinnedMeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "services/ControlPool.h"
#include "services/FxComboView.h"
#include "ui/GamePlayScreen.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Vantor::Controller::ENEMY_TYPE;
using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;
using Vantor::Controller::RagdollView;

// Builds foot soldiers by hand and records the "enemy" trace events, so tests can count attacks,
// hits and deaths without looking into the controller's timers.
class EnemyRoom : public herotest::HeroRoom {
 protected:
  void SetUp() override {
    HeroRoom::SetUp();
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      if (ev == "enemy") enemyEvents.push_back(fields);
    });
  }

  // A started hero at `pos` with play started.
  PlayerController& StartedHero(Vec3 pos) {
    PlayerController& hero = Hero(pos);
    hero.isStartGame = true;
    return hero;
  }

  // An enemy on the play plane: a model (child 0) whose second child is the shrinking body,
  // a two-part ragdoll, and a box sight of depth `seeDepth`.
  EnemyController& Enemy(ENEMY_TYPE type, Vec3 pos, float seeDepth = 3) {
    // The soldier stays inactive until its fields are set, because start-up on the first frame
    // uses them to size the sight and choose the attack. The order of creation matters too: tests
    // reach the shrinking body as child 1 of child 0, so Model must come first under the soldier,
    // and Hips before Body.
    GameObject& o = world.CreateObject("Soldier");
    o.SetActive(false);
    o.tag = "Enemy";
    o.transform().SetPosition(pos);
    o.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject& model = world.CreateObject("Model", &o.transform());
    model.AddComponent<RagdollView>();
    GameObject& hips = world.CreateObject("Hips", &model.transform());
    hips.AddComponent<engine::Rigidbody>();
    hips.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    GameObject& body = world.CreateObject("Body", &model.transform());
    body.transform().SetLocalPosition({0, 1, 0});
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* skin = body.AddComponent<engine::SkinnedMeshRenderer>();
    GameObject& see = world.CreateObject("See", &o.transform());
    auto* box = see.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // The box reaches 10 units to each side in x, much farther than the sight distance, which
    // comes from the depth in z.
    box->SetSize({20, 6, seeDepth});
    auto* enemy = o.AddComponent<EnemyController>();
    enemy->type = type;
    enemy->seeCollider = see;
    enemy->mesh = skin;
    enemy->isAddEnemy = false;
    see.AddComponent<Vantor::Controller::EnemySee>()->enemy = enemy;
    o.SetActive(true);
    world.Frame(1.0 / 60);
    return *enemy;
  }

  // Frames until `seconds` of scaled time have passed (slow motion stretches the real time).
  void RunScaled(double seconds) {
    // The small allowance keeps rounding in the summed frame times from adding a frame when
    // `seconds` is a whole number of frames.
    const double end = world.time() + seconds - 1e-6;
    while (world.time() < end) world.Frame(1.0 / 60);
  }

  int Count(const std::string& what) const {
    int n = 0;
    // An event without a "what" field reads as an empty string and is not counted for a named
    // event.
    for (const auto& e : enemyEvents) n += e.value("what", "") == what ? 1 : 0;
    return n;
  }

  std::vector<nlohmann::json> enemyEvents;
};

TEST_F(EnemyRoom, StartUpSizesTheSightPutsTheBodyOnThePlayPlaneAndHidesTheSight) {
  EnemyController& enemy = Enemy(ENEMY_TYPE::SWORD, {3, 0, 0}, 3);
  // The sight distance is the depth of the box plus 1.7, so a depth of 3 gives 4.7.
  EXPECT_FLOAT_EQ(enemy.distanceSee, 3 + 1.7f);
  // The soldier was placed at z 0, so this value shows that start-up moved it to the play plane.
  EXPECT_FLOAT_EQ(enemy.transform().localPosition().z, -6.9f);
  EXPECT_FALSE(enemy.seeCollider->activeSelf());
  EXPECT_EQ(enemy._attackName, "attack1");
  EXPECT_FLOAT_EQ(enemy._timeStartAttack, Vantor::GameData::TimeStartAttackMelee());
  enemy.OnStartGame();
  EXPECT_TRUE(enemy.seeCollider->activeSelf());
}

// The strike's direction picks the delay. A zero direction removes the body after 1 s and a real
// one after 10 s; at half that time the body part has shrunk away.
TEST_F(EnemyRoom, KillsAreRemovedAfterTwiceTheHideDelay) {
  struct Case {
    Vec3 direction;
    double removedAfter;
  };
  for (const Case& c : {Case{{0, 0, 0}, 1.0}, Case{{1, 0.2f, 0}, 10.0}}) {
    SCOPED_TRACE(c.removedAfter);
    EnemyController& enemy = Enemy(ENEMY_TYPE::NO_WEAPON, {3, 0, 0});
    // Child 1 of the model is the part that shrinks. The soldier object itself stays active until
    // the second delay has passed.
    engine::Transform& shrinking = *enemy.transform().GetChild(0)->GetChild(1);
    enemy.OnHit(c.direction, false);
    enemy.OnHit(c.direction, false);
    EXPECT_FALSE(enemy.isAlive);
    // For a removal at 1 s the checks fall at 0.75, 0.90 and 1.10 s; for one at 10 s they fall at
    // 5.25, 9.90 and 10.10 s. The last two stand on either side of the removal.
    RunScaled(c.removedAfter / 2 + 0.25);
    EXPECT_NEAR(shrinking.localScale().x, 0, 1e-4) << "the body shrinks after one delay";
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    RunScaled(c.removedAfter / 2 - 0.35);
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    RunScaled(0.2);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(enemy.gameObject().layer(), engine::Layers::NameToLayer("EnemyDie"));
  }
  // Two cases with two strikes each give four calls to OnHit but two deaths.
  EXPECT_EQ(Count("die"), 2) << "two strikes in one frame kill once";
}

// Each moment is checked from 0.05 s before to 0.05 s after it is due, so an attack that comes
// early fails as well as one that comes late.
TEST_F(EnemyRoom, ASwordAttacksAfterTheStartDelayThenEveryIntervalAndRestartsWhenLeft) {
  StartedHero({0, 0, -6.9f});
  EnemyController& enemy = Enemy(ENEMY_TYPE::SWORD, {2, 0, 0});
  const double start = Vantor::GameData::TimeStartAttackMelee();
  const double every = Vantor::GameData::TimeDistanceAttackMelee();
  // Requires an interval of more than 0.1 s, since the wait between the checks below is the
  // interval less 0.1 s.
  ASSERT_LT(start + 0.1, every + start);

  enemy.SeePlayer(PlayerController::Instance->transform());
  // State 1 is engaged and waiting, 2 follows an attack, and 0 means the hero has been let go.
  EXPECT_EQ(enemy.state, 1);
  RunScaled(start - 0.05);
  EXPECT_EQ(Count("attack"), 0);
  RunScaled(0.1);
  EXPECT_EQ(Count("attack"), 1);
  EXPECT_EQ(enemy.state, 2);
  // The first attack was due 0.05 s ago, so this stops 0.05 s before the second. The interval runs
  // from the attack, not from the sighting.
  RunScaled(every - 0.1);
  EXPECT_EQ(Count("attack"), 1);
  RunScaled(0.1);
  EXPECT_EQ(Count("attack"), 2);

  // Leaves halfway through an interval, so a timer that was kept instead of cleared would show in
  // the next attack's time.
  RunScaled(every / 2);
  enemy.PlayerExit();
  EXPECT_EQ(enemy.state, 0);
  enemy.SeePlayer(PlayerController::Instance->transform());
  // A new sighting waits out the start delay again, not the rest of the old interval.
  RunScaled(start - 0.05);
  EXPECT_EQ(Count("attack"), 2) << "the count restarts from zero on a new sight";
  RunScaled(0.1);
  EXPECT_EQ(Count("attack"), 3);
  // The hero stands at x 0 and the enemy at x 2. Turning left is done by a negative z scale.
  EXPECT_LT(enemy.transform().localScale().z, 0) << "faces the hero on its left";
}

// With attackTutorial at 1 the start delay is skipped: a single frame after the sighting is enough
// for the attack.
TEST_F(EnemyRoom, TheTutorialsFirstAttackComesOnTheFirstEngagedFrame) {
  StartedHero({0, 0, -6.9f});
  EnemyController& enemy = Enemy(ENEMY_TYPE::SWORD, {2, 0, 0});
  enemy.attackTutorial = 1;
  enemy.OnStartGame();
  enemy.SeePlayer(PlayerController::Instance->transform());
  world.Frame(1.0 / 60);
  EXPECT_EQ(Count("attack"), 1);
}

// The sight box is 20 wide, so at x 5 the hero is still inside it. The distance check in the
// controller has to let go, with no trigger exit to help.
TEST_F(EnemyRoom, AnEngagedEnemyBeyondItsSightDistanceLetsGoInsideTheTrigger) {
  StartedHero({0, 0, -6.9f});
  EnemyController& enemy = Enemy(ENEMY_TYPE::SWORD, {4, 0, 0}, 3);
  enemy.OnStartGame();
  enemy.SeePlayer(PlayerController::Instance->transform());
  RunScaled(0.2);
  EXPECT_EQ(enemy.state, 1) << "4 is within 4.7";
  EXPECT_GT(enemy.countTime, 0);
  // Five units is beyond the sight distance of 4.7, and one frame is enough to notice it.
  enemy.transform().SetPosition({5, 0, -6.9f});
  world.Frame(1.0 / 60);
  EXPECT_EQ(enemy.state, 0);
  EXPECT_EQ(enemy.countTime, 0);
  // Waits longer than the start delay to show that the cleared timer does not go on to an attack.
  RunScaled(Vantor::GameData::TimeStartAttackMelee() + 0.2);
  EXPECT_EQ(Count("attack"), 0);
}

// The two effects treat a strike with no sideways part differently: at x 0 the blood is mirrored
// as for a strike to the left, yet the ragdoll flies right.
TEST_F(EnemyRoom, BloodIsMirroredUnlessTheStrikeGoesRightWhileTheRagdollFliesRightForZero) {
  GameObject& pools = world.CreateObject("Pools");
  auto* pool = pools.AddComponent<Vantor::ControlPool>();
  GameObject& store = world.CreateObject("Store");
  // The prototypes live under an inactive store. A pooled copy can then be told from them by being
  // active and having no parent.
  store.SetActive(false);
  GameObject& blood = world.CreateObject("BloodFx", &store.transform());
  GameObject& hit = world.CreateObject("HitFx", &store.transform());
  pool->listPool = {{Vantor::POOL_TYPE::FX_BLOOD, 0, &blood}, {Vantor::POOL_TYPE::FX_HIT, 0, &hit}};
  world.Frame(1.0 / 60);

  struct Case {
    float x;
    float bloodScaleX;
    bool ragdollRight;
  };
  for (const Case& c : {Case{1, 1, true}, Case{-1, -1, false}, Case{0, -1, true}}) {
    SCOPED_TRACE(c.x);
    EnemyController& enemy = Enemy(ENEMY_TYPE::NO_WEAPON, {3, 0, 0});
    enemy.OnHit({c.x, 1, 0}, true);
    engine::Transform* spilled = nullptr;
    for (auto* t : world.FindObjectsOfType<engine::Transform>()) {
      // Matches by the start of the name, so a copy whose name carries an added ending is found
      // too.
      if (t->gameObject().name.rfind("BloodFx", 0) == 0 && t->parent() == nullptr &&
          t->gameObject().activeSelf()) {
        spilled = t;
      }
    }
    ASSERT_NE(spilled, nullptr);
    EXPECT_FLOAT_EQ(spilled->localScale().x, c.bloodScaleX);
    EXPECT_NEAR(spilled->position().y, enemy.transform().position().y + 1.5f, 1e-4);
    // Put away so that the next case's search finds its own blood and not this one.
    spilled->gameObject().SetActive(false);
    auto* part =
        enemy.transform().GetChild(0)->GetChild(1)->gameObject().GetComponent<engine::Rigidbody>();
    // The ragdoll's parts must have been released from kinematic, or the velocities checked next
    // would not move them.
    EXPECT_FALSE(part->isKinematic());
    EXPECT_EQ(part->velocity().x > 0, c.ragdollRight);
    EXPECT_GT(part->velocity().y, 0);
  }
}

// The fade is read through _GrayFactor on the enemy's own material: just above 0.3 on the first
// frame after the kill and about 1 half a second later.
TEST_F(EnemyRoom, TheGreyFadeClimbsFromJustAboveThirdToFull) {
  StartedHero({0, 0, -6.9f});
  EnemyController& enemy = Enemy(ENEMY_TYPE::NO_WEAPON, {3, 0, 0});
  enemy.OnHit({1, 0, 0}, true);
  ASSERT_NE(enemy.enemyMar, nullptr);
  world.Frame(1.0 / 60);
  const float first = enemy.enemyMar->GetFloat("_GrayFactor");
  EXPECT_GT(first, 0.3f);
  EXPECT_LT(first, 0.4f);
  RunScaled(0.5);
  EXPECT_NEAR(enemy.enemyMar->GetFloat("_GrayFactor"), 1.0f, 0.05f);
  // The renderer must draw with the very material being faded, otherwise the value would climb
  // with nothing to see.
  EXPECT_EQ(&enemy.mesh->DrawMaterial(0), enemy.enemyMar.get());
  // The factor rises as its argument runs down: 0.3 at 0.5 and full grey at 0.
  EXPECT_FLOAT_EQ(EnemyController::GrayFactor(0.5f), 0.3f);
  EXPECT_FLOAT_EQ(EnemyController::GrayFactor(0), 1.0f);
}

}  // namespace

namespace {

// Adds nothing to EnemyRoom but a suite name of its own for the tests on shipped templates.
class EnemyTemplates : public EnemyRoom {};

// Takes each template through standing and dying, so a reference lost from the template shows up
// here even though the hand-built soldier passes.
TEST_F(EnemyTemplates, BothSoldiersStandAnimatedAndFallAsRagdollsWithTheirDeathMaterials) {
  StartedHero({-3, 0, -6.9f});
  Floor(0);
  for (const char* path : {"Enemies/Enemy", "Enemies/EnemySword"}) {
    SCOPED_TRACE(path);
    GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate(path));
    o.transform().SetPosition({2, 0, -6.9f});
    // Gives start-up and the standing pose time to settle before the head's height is taken as the
    // measure for the fall.
    RunScaled(0.5);
    auto* enemy = o.GetComponent<EnemyController>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->mesh.Get(), nullptr);
    ASSERT_NE(enemy->animController.Get(), nullptr);
    auto* ragdoll = o.GetComponentInChildren<RagdollView>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->rigidbodies.size(), 7u);
    // While the soldier lives the parts are kinematic, so the animation and not the physics holds
    // the pose.
    for (auto& body : ragdoll->rigidbodies) EXPECT_TRUE(body->isKinematic());
    EXPECT_GT(enemy->distanceSee, 5);
    // Found by path, so renaming or moving a bone in the template breaks this line.
    const float headY = o.transform().Find("Model/Hips/Torso/Head")->position().y;
    EXPECT_GT(headY, 1.3f) << "stands upright";

    enemy->OnHit({1, 0, 0}, true);
    RunScaled(1.0);
    EXPECT_LT(o.transform().Find("Model/Hips/Torso/Head")->position().y, headY - 0.3f)
        << "the ragdoll falls";
    // The soldier stood at x 2 and the strike points right, so hips beyond 2.2 were pushed and did
    // not just drop.
    EXPECT_GT(o.transform().Find("Model/Hips")->position().x, 2.2f) << "pushed the strike's way";
    ASSERT_NE(enemy->enemyMar, nullptr);
    EXPECT_NEAR(enemy->enemyMar->GetFloat("_GrayFactor"), 1.0f, 0.05f);
    // The death material for the weapon is required of the sword soldier alone.
    if (enemy->type == ENEMY_TYPE::SWORD) {
      EXPECT_NE(enemy->weaponMar, nullptr);
    }
  }
}

}  // namespace

namespace {

// Gives the idle test a suite name of its own and adds nothing else.
class EnemyIdle : public EnemyRoom {};

// Records when each soldier first enters one of the three variation states, counting from the
// moment they were made.
TEST_F(EnemyIdle, AVariationComesThreeToSixSecondsAfterIdleAndNotWhileAttacking) {
  // Many soldiers at once, so every variation index and a spread of delays come up.
  struct Watched {
    engine::Animator* animator;
    bool attacking;
    // Stays at -1 until a variation is seen, so a negative value at the end means none came.
    double firstVariation;
  };
  std::vector<Watched> watched;
  for (int i = 0; i < 16; ++i) {
    GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Enemies/Enemy"));
    auto* animation = o.GetComponentInChildren<Vantor::Controller::EnemyAnimationController>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->anim.Get(), nullptr);
    // The first soldier is the control: it is marked as attacking before any frame runs and must
    // show no variation at all.
    const bool attacking = i == 0;
    if (attacking) animation->onAttack = true;  // the start-up pick then sets nothing
    watched.push_back({animation->anim.Get(), attacking, -1});
  }
  const double start = world.time();
  // The longest delay is 6 s. The extra 0.1 s leaves a few frames for the state change to show.
  while (world.time() - start < 6.1) {
    world.Frame(1.0 / 60);
    for (Watched& w : watched) {
      const auto info = w.animator->GetCurrentStateInfo(0);
      // The check for a negative time keeps the first variation and ignores later ones.
      if (w.firstVariation < 0 &&
          (info.IsName("Idle2") || info.IsName("Idle3") || info.IsName("Idle4"))) {
        w.firstVariation = world.time() - start;
      }
    }
  }
  for (const Watched& w : watched) {
    if (w.attacking) {
      EXPECT_LT(w.firstVariation, 0);
    } else {
      EXPECT_GE(w.firstVariation, 3.0);
      EXPECT_LE(w.firstVariation, 6.1);
    }
  }
}

}  // namespace

namespace {

// Works through the physics trigger, where other tests call SeePlayer directly, so the hero needs
// a body here. He stands within reach from the beginning but must go unseen while the sight object
// is off.
TEST_F(EnemyRoom, TheSightTriggerEngagesAHeroWalkingInAndLetsGoWhenHeLeaves) {
  PlayerController& hero = Hero({-1, 0.9f, -6.9f}, false, /*withBody=*/true);
  hero.isStartGame = true;
  hero.gameObject().tag = "Player";
  GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Enemies/EnemySword"));
  o.transform().SetPosition({0, 0, -6.9f});
  EnemyController& enemy = *o.GetComponent<EnemyController>();
  RunScaled(0.1);
  EXPECT_EQ(enemy.state, 0) << "the sight is off until play starts";
  // Switching the sight on around a hero who is already inside must count as him entering.
  enemy.OnStartGame();
  RunScaled(0.1);
  EXPECT_EQ(enemy.state, 1);
  EXPECT_EQ(enemy.player.Get(), &hero);
  // Fifteen units away is outside the trigger; the move back to x -2 enters it again.
  hero.transform().SetPosition({-15, 0.9f, -6.9f});
  RunScaled(0.1);
  EXPECT_EQ(enemy.state, 0);
  hero.transform().SetPosition({-2, 0.9f, -6.9f});
  RunScaled(0.1);
  EXPECT_EQ(enemy.state, 1) << "seen again on the way back in";
}

}  // namespace

namespace {

// The barrel absorbs one strike: it gives a "hit" event and clears isHasBarriel, and the enemy
// lives. The next strike finds no barrel and kills.
TEST_F(EnemyRoom, ABarrelTakesTheFirstStrikeAndTheSecondKills) {
  StartedHero({0, 0, -6.9f});
  EnemyController& enemy = Enemy(ENEMY_TYPE::NO_WEAPON, {3, 0, 0});
  enemy.isHasBarriel = true;
  enemy.OnHit({1, 0, 0}, true);
  EXPECT_TRUE(enemy.isAlive);
  EXPECT_FALSE(enemy.isHasBarriel);
  EXPECT_EQ(Count("hit"), 1);
  EXPECT_EQ(Count("die"), 0);
  enemy.OnHit({1, 0, 0}, true);
  EXPECT_FALSE(enemy.isAlive);
  EXPECT_EQ(Count("die"), 1);
}

}  // namespace

namespace {

// Sets up a duel with the shipped sword soldier, in which the swing, the blade's window and the
// contact with the hero run by themselves.
class SwordTemplate : public EnemyRoom {
 protected:
  // A hero standing on the floor at `heroX` (on "Player", play started) and the sword template
  // at x = 0, facing him once it sees him; play starts for the enemy too.
  EnemyController& Duel(float heroX) {
    Floor(0);
    PlayerController& hero = Hero({heroX, 0.8f, -6.9f}, false, /*withBody=*/true);
    hero.isStartGame = true;
    hero.gameObject().tag = "Player";
    hero.gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
    GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Enemies/EnemySword"));
    o.transform().SetPosition({0, 0, -6.9f});
    // Start-up turns the sight off, so these frames must pass before OnStartGame turns it on.
    RunScaled(0.05);
    EnemyController& enemy = *o.GetComponent<EnemyController>();
    enemy.OnStartGame();
    return enemy;
  }
};

// The two hero positions make the enemy swing once unmirrored and once mirrored. The blade's
// collider has to follow the mirrored model, or one side would miss.
TEST_F(SwordTemplate, TheSwingCutsDownAHeroStandingInReachOnEitherSide) {
  // Facing left the enemy's model is mirrored; the blade must cut where it is drawn.
  for (float heroX : {-1.1f, 1.1f}) {
    SCOPED_TRACE(heroX);
    EnemyController& enemy = Duel(heroX);
    // The start delay, then 0.6 s for the swing to reach the hero.
    RunScaled(Vantor::GameData::TimeStartAttackMelee() + 0.6);
    EXPECT_EQ(Count("attack"), 1);
    EXPECT_TRUE(PlayerController::isGameOver) << "the first swing kills";
    EXPECT_EQ(enemy.state, 0) << "the landed hit lets go of the hero";
    // Makes the second round start afresh: isGameOver is static and would carry over, and the
    // recorded attack would spoil the count. The short run lets both objects go before new ones
    // are made.
    enemyEvents.clear();
    PlayerController::isGameOver = false;
    world.Destroy(enemy.gameObject());
    world.Destroy(PlayerController::Instance->gameObject());
    RunScaled(0.05);
  }
}

// At 2.4 units the hero is seen but not reached, so the swing plays to its end and the enemy stays
// engaged instead of letting go after a hit.
TEST_F(SwordTemplate, ASwingEndsBackInIdleWithNoTriggerLeftToCutTheNextOneShort) {
  // Out of the blade's reach but in sight, so the enemy swings and lives on.
  EnemyController& enemy = Duel(-2.4f);
  engine::Animator& anim = *enemy.animController->anim;
  // Reached by its path in the template. Moving the blade to another bone needs a change here.
  engine::Collider& blade = *enemy.transform()
                                 .Find("Model/Hips/Torso/ArmR/Sword/Blade")
                                 ->gameObject()
                                 .GetComponent<engine::BoxCollider>();
  // The blade is open for just part of the swing, so it is watched on each frame and remembered.
  bool opened = false;
  const double end = world.time() + Vantor::GameData::TimeStartAttackMelee() + 1.0;
  while (world.time() < end) {
    world.Frame(1.0 / 60);
    opened = opened || blade.enabled();
  }
  EXPECT_EQ(Count("attack"), 1);
  EXPECT_TRUE(opened);
  // The window must have closed again; a blade left on would cut outside the swing.
  EXPECT_FALSE(blade.enabled());
  EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(anim.GetBool("idle1")) << "a trigger left set takes the next attack straight back";
}

}  // namespace

namespace {

// Each kill adds one to the streak and one to the HUD, except in a tutorial room, where both stay
// as they were.
TEST_F(EnemyRoom, KillsOutsideTutorialRoomsCountOnTheStreakAndTheHud) {
  auto* hud = world.CreateObject("HUD").AddComponent<Vantor::UI::GamePlayScreen>();
  Vantor::UI::UIManager::Instance()->gamePlayScreen = *hud;
  Vantor::FxComboView& streak = *Vantor::FxComboView::Instance();
  for (bool tutorialRoom : {false, true}) {
    SCOPED_TRACE(tutorialRoom);
    Vantor::View::MapView::Instance()->isTutorial = tutorialRoom;
    // Compared as differences, because the streak and the HUD keep their totals from the first
    // round to the second.
    const int combo = streak.combo, kills = hud->numbOfKill;
    // Covers a directed strike and one with no direction. Two enemies with two strikes each must
    // add 2, not 4, as the second strike finds its target dead.
    for (Vec3 direction : {Vec3{1, 0, 0}, Vec3{}}) {
      EnemyController& enemy = Enemy(ENEMY_TYPE::SWORD, {3, 0, 0});
      enemy.OnHit(direction, false);
      enemy.OnHit(direction, false);
    }
    const int expected = tutorialRoom ? 0 : 2;
    EXPECT_EQ(streak.combo - combo, expected);
    EXPECT_EQ(hud->numbOfKill - kills, expected);
  }
}

}  // namespace

namespace {

// The hero stands in the path of the thrown body. It must pass him without setting off his attack
// or pushing him, and still come to rest on the floor.
TEST_F(SwordTemplate, AStruckBodyFallsToTheFloorThroughTheHeroStandingInItsWay) {
  // The body is thrown towards the hero, who stands on the floor just right of the enemy.
  Floor(0);
  PlayerController& hero = Hero({0.6f, 0.8f, -6.9f}, false, /*withBody=*/true);
  hero.gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
  GameObject& o = world.Instantiate(*engine::Resources::LoadTemplate("Enemies/Enemy"));
  o.transform().SetPosition({0, 0, -6.9f});
  RunScaled(0.05);
  int strikes = 0;
  // Counts "Attack" sounds, which stand for the hero striking, instead of recording enemy events.
  engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "sound" && fields.value("name", "") == "Attack") ++strikes;
  });
  o.GetComponent<EnemyController>()->OnHit({1, 0, 0}, false);
  // Enough to fall and settle, but short of the 5 s after which a body struck with a direction
  // begins to shrink.
  RunScaled(2.5);

  EXPECT_EQ(strikes, 0) << "the hero never touched the body";
  EXPECT_NEAR(hero.transform().position().x, 0.6f, 1e-4f) << "nor was it shoved";
  const engine::Transform& hips = *o.transform().Find("Model/Hips");
  // The body started at x 0, so hips beyond 0.6 have gone past where the hero stands.
  EXPECT_GT(hips.position().x, 0.6f) << "thrown past the hero";
  EXPECT_GT(hips.position().y, 0.0f) << "on the floor, not through it";
  EXPECT_LT(hips.position().y, 0.6f) << "lying, not standing or hanging";
}

}  // namespace
