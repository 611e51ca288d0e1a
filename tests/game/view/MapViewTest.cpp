/*
 * Checks the level director: how the camera rig follows the hero's height, how foes are counted
 * and searched, how alerts light up, and how play starts, resets and opens in stealth mode. The
 * pure height curve is tested alone; the rest uses a small world built by hand, whose frames run
 * the director's own steps. Game mode and the hero instance are static, so the fixture restores
 * them around each test. Enemies become alive in their first frame, so a test that needs dead ones
 * must call Settle before it looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "modes/stealth/StealthBoss.h"
#include "render/Camera.h"
#include "scene/World.h"
#include "tween/Tweens.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

using engine::GameObject;
using engine::Vec3;
using Vantor::Controller::BossController;
using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;
using Vantor::View::MapView;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr float kMin = 1, kBottom = 5, kTop = 12;

// Between Min and Bottom the offset shrinks faster than the hero climbs, so the rig sinks a
// little: 6.35 at hero 1, 6.125 at hero 3 and 5.9 at hero 5.
TEST(MapViewFollow, CurveMeetsItsAnchorsAndStopsRisingAboveTop) {
  struct Case {
    float hero, rig;
    const char* what;
  } cases[] = {
      {-3, -3 + 5.35f, "below Min: the largest offset"},
      {kMin, kMin + 5.35f, "at Min both rules agree"},
      {3, 3 + 5.35f - 4.45f * 0.5f, "half-way to Bottom: half the offset gone"},
      {kBottom - 1e-4f, kBottom + 0.9f, "just below Bottom meets the upper rule"},
      {kBottom, kBottom + 0.9f, "at Bottom"},
      {8, 8 + 0.9f, "between Bottom and Top the rig keeps 0.9 above"},
      {kTop, kTop + 0.9f, "at Top"},
      {kTop + 0.01f, kTop + 0.9f, "just above Top"},
      {40, kTop + 0.9f, "far above Top the rig stays"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MapView::FollowY(c.hero, kMin, kBottom, kTop), c.rig, 1e-3) << c.what;
  }
}

// A level director with its anchors, a rig camera, a background and a hero that never runs
// (its object stays off, so only its transform is used).
class Director : public ::testing::Test {
 protected:
  void SetUp() override {
    MapView::Reset();
    Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::NORMAL;
    rig.transform().SetPosition({0, 5, -24.9f});
    cam.AddComponent<engine::Camera>()->isMain = true;
    cam.GetComponent<engine::Camera>()->fieldOfView = 40;
    bgObj.transform().SetPosition({0, 3, -3});
    // Switched off before the component is added, so the hero's component is never on an active
    // object.
    heroObj.SetActive(false);
    hero = heroObj.AddComponent<PlayerController>();
    PlayerController::Instance = hero;
    minObj.transform().SetPosition({0, kMin, 0});
    bottomObj.transform().SetPosition({0, kBottom, 0});
    topObj.transform().SetPosition({0, kTop, 0});
    // The references below must be set before the first frame, in which the director records its
    // start heights and finds the rig.
    map = mapObj.AddComponent<MapView>();
    map->_cameraAnchorMinTrans = &minObj.transform();
    map->_cameraAnchorBottomTrans = &bottomObj.transform();
    map->_cameraAnchorTopTrans = &topObj.transform();
    map->_player = hero;
    map->bg = &bgObj.transform();
  }
  void TearDown() override {
    MapView::Reset();
    // The hero is destroyed with this fixture's world, so the static handle is emptied first.
    PlayerController::Instance.Reset();
    Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::NORMAL;
  }

  void Run(double seconds) {
    // Rounding keeps a quotient that lands just under a whole number from losing a frame; 3.9 s
    // gives 234 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) world.Frame(kDt);
  }
  // Lists the foe with the director at once but only queues its life flag, because the first frame
  // would overwrite a false one. Settle applies the queue.
  EnemyController& Enemy(Vec3 at, bool alive = true, bool active = true) {
    GameObject& o = world.CreateObject("Enemy");
    o.transform().SetPosition(at);
    auto* e = o.AddComponent<EnemyController>();
    e->isAddEnemy = false;  // listed here, by hand, in the order the test wants
    e->isChangeZ = false;   // keep the test's 3-D distances
    o.SetActive(active);
    map->AddEnemy(*e);
    pendingAlive.emplace_back(e, alive);
    return *e;
  }
  BossController& Boss(bool alive) {
    // It registers itself with the director when it starts.
    auto* b = world.CreateObject("Boss").AddComponent<BossController>();
    // Set directly, unlike an enemy's flag: the count test relies on a false value surviving the
    // boss's first frame.
    b->isAlive = alive;
    return *b;
  }
  float RigY() const { return rig.transform().position().y; }
  // One frame, in which the enemies' start steps make them alive; the dead ones die after it.
  void Settle() {
    world.Frame(kDt);
    for (auto& [enemy, alive] : pendingAlive)
      if (enemy) enemy->isAlive = alive;
    pendingAlive.clear();
  }
  // Handles rather than pointers, since a test may destroy an enemy before Settle runs; the
  // emptied handle is then skipped.
  std::vector<std::pair<engine::Handle<EnemyController>, bool>> pendingAlive;

  // Must stay the first member: the object references below are initialised from it in declaration
  // order.
  engine::World world;
  GameObject& rig = world.CreateObject("CameraRig");
  GameObject& cam = world.CreateObject("Main Camera", &rig.transform());
  GameObject& bgObj = world.CreateObject("Background");
  GameObject& heroObj = world.CreateObject("Hero");
  GameObject& minObj = world.CreateObject("AnchorMin");
  GameObject& bottomObj = world.CreateObject("AnchorBottom");
  GameObject& topObj = world.CreateObject("AnchorTop");
  GameObject& mapObj = world.CreateObject("MapView");
  PlayerController* hero = nullptr;
  MapView* map = nullptr;
};

TEST_F(Director, FollowMovesTheRigAndKeepsTheBackgroundAtItsOffset) {
  heroObj.transform().SetPosition({1, 8, -6.9f});
  world.Frame(kDt);
  EXPECT_EQ(map->_cameraTrans.Get(), &rig.transform()) << "the rig is the main camera's parent";
  EXPECT_FLOAT_EQ(map->startCameraY, 5);
  EXPECT_FLOAT_EQ(map->startBgY, 3);
  // Hero height 8 lies between Bottom and Top, so the rig goes to 8 + 0.9. That is 3.9 above its
  // start at 5, and the background rises by the same 3.9.
  EXPECT_NEAR(RigY(), 8.9f, 1e-4);
  EXPECT_NEAR(bgObj.transform().position().y, 3 + 3.9f, 1e-4) << "bg rises with the rig";
  EXPECT_FLOAT_EQ(rig.transform().position().x, 0) << "only the height follows";
  EXPECT_FLOAT_EQ(rig.transform().position().z, -24.9f);

  map->StopFollow();
  heroObj.transform().SetPosition({1, -2, -6.9f});
  world.Frame(kDt);
  // A live follow would have taken the rig to -2 + 5.35 = 3.35.
  EXPECT_NEAR(RigY(), 8.9f, 1e-4) << "a stopped follow leaves the rig";
}

TEST_F(Director, CountEnemyAliveCountsOnlyLivingActiveFoes) {
  world.Frame(kDt);
  EXPECT_EQ(map->CountEnemyAlive(), 0) << "an empty room";
  EXPECT_FALSE(map->followCharacter) << "nothing alive switches the follow off";

  // The empty count above switched this off; it is set again to show that a count above zero
  // leaves it alone.
  map->followCharacter = true;
  Enemy({0, 0, 0});
  Enemy({0, 0, 0}, /*alive=*/false);
  Enemy({0, 0, 0}, true, /*active=*/false);
  EnemyController& doomed = Enemy({0, 0, 0});
  Boss(true);
  Boss(false);
  world.Destroy(doomed.gameObject());
  Settle();
  // Of four enemies one is dead, one inactive and one destroyed, which leaves one; of two bosses
  // one lives.
  EXPECT_EQ(map->CountEnemyAlive(), 2) << "one enemy and one boss";
  EXPECT_TRUE(map->followCharacter);
  // The destroyed enemy keeps its place as an empty handle, so code that walks the list must check
  // each entry.
  EXPECT_EQ(map->listEnemy.size(), 4u) << "nothing is ever removed from the lists";
}

TEST_F(Director, AStealthBossDecidesTheCountOnlyOnceDead) {
  auto* boss = world.CreateObject("StealthBoss").AddComponent<Vantor::Stealth::StealthBoss>();
  Enemy({0, 0, 0});
  Settle();
  EXPECT_EQ(map->CountEnemyAlive(), 2)
      << "a living stealth boss leaves the guards counted, and counts itself";
  boss->isAlive = false;
  // The guard is still alive, so this zero comes from the boss's death and not from adding up
  // foes.
  EXPECT_EQ(map->CountEnemyAlive(), 0) << "the boss is dead: the room is won";
  // Unlike the zero of an empty room, which switches the follow off.
  EXPECT_TRUE(map->followCharacter) << "and the follow is left on";
}

TEST_F(Director, CheckNearEnemyTakesTheNearestLivingActiveEnemyWithinReach) {
  GameObject& box = world.CreateObject("Box");
  box.transform().SetPosition({0, 0, 0});
  Enemy({0.5f, 0, 0}, /*alive=*/false);
  Enemy({0, 0.5f, 0}, true, /*active=*/false);
  // The closest living foe of all, yet it is not returned: bosses are no candidates in this
  // search.
  Boss(true).transform().SetPosition({0.1f, 0, 0});
  EnemyController& first = Enemy({0, 3, 4});  // 5 away, in 3D
  EnemyController& second = Enemy({0, -5, 0});
  EnemyController& farther = Enemy({6, 0, 0});
  Settle();

  EXPECT_EQ(map->CheckNearEnemy(box.transform(), 5), &first)
      << "a reach exactly equal to the distance counts; the earlier of a tie wins";
  EXPECT_EQ(map->CheckNearEnemy(box.transform(), 4.99f), nullptr);
  EXPECT_EQ(map->CheckNearEnemy(box.transform(), 100), &first);
  // Each of the tied pair drops out in a different way, one dead and one inactive, which leaves
  // the enemy at distance 6.
  second.isAlive = false;
  first.gameObject().SetActive(false);
  EXPECT_EQ(map->CheckNearEnemy(box.transform(), 100), &farther);
}

TEST_F(Director, AlertsPutTheLastMainOneFirstAndTheAlarmLightsTheNearestOther) {
  auto light = [&](Vec3 at) -> engine::Transform& {
    GameObject& o = world.CreateObject("Alert");
    o.transform().SetPosition(at);
    o.SetActive(false);
    return o.transform();
  };
  engine::Transform& near1 = light({1, 0, 0});
  engine::Transform& mainA = light({50, 0, 0});
  engine::Transform& near2 = light({-1, 0, 0});
  engine::Transform& mainB = light({60, 0, 0});
  engine::Transform& far = light({9, 0, 0});
  // A main alert goes in at the front and pushes the earlier ones back, so mainA leads until mainB
  // arrives and moves it to index 1.
  map->AddAlert(near1, false);
  map->AddAlert(mainA, true);
  map->AddAlert(near2, false);
  map->AddAlert(mainB, true);
  map->AddAlert(far, false);
  ASSERT_EQ(map->listAlert.size(), 5u);
  EXPECT_EQ(map->listAlert[0].Get(), &mainB) << "the last main alert owns index 0";
  EXPECT_EQ(map->listAlert[1].Get(), &mainA);

  heroObj.transform().SetPosition({0, 0, 0});
  // Index 0 lights whatever its distance, 60 here. One more lights by distance to the hero: near1
  // and near2 both lie 1 away, and the earlier entry wins.
  map->ShowAlert();
  EXPECT_TRUE(mainB.gameObject().activeSelf());
  EXPECT_TRUE(near1.gameObject().activeSelf()) << "the first of two equally near lights";
  EXPECT_FALSE(near2.gameObject().activeSelf());
  EXPECT_FALSE(mainA.gameObject().activeSelf());
  EXPECT_FALSE(far.gameObject().activeSelf());
}

TEST_F(Director, AnAlarmWithOnlyTheMainAlertLightsOnlyIt) {
  GameObject& only = world.CreateObject("Alert");
  only.SetActive(false);
  // Added as an ordinary alert, but as the sole entry it sits at index 0, and that index is the
  // one that lights without a distance test.
  map->AddAlert(only.transform(), false);
  map->ShowAlert();
  EXPECT_TRUE(only.activeSelf());
}

TEST_F(Director, StartOfPlayRaisesTheStartEventOnceAtOnceOrAfterThePvpOpening) {
  for (bool pvp : {false, true}) {
    SCOPED_TRACE(pvp ? "PVP" : "campaign");
    map->isPVP = pvp;
    map->followCharacter = true;
    int raised = 0;
    auto id = map->actionStartGame.Add([&] { ++raised; });
    map->OnStartGame();
    if (pvp) {
      EXPECT_FALSE(map->followCharacter) << "the introduction holds the follow";
      // The two runs bracket the opening's length: nothing at 3.9 s, raised by 4.1 s.
      Run(3.9);
      EXPECT_EQ(raised, 0);
      Run(0.2);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(map->followCharacter);
    Run(1);
    EXPECT_EQ(raised, 1);
    // The callback refers to this pass's local counter, so it must be gone before the next pass
    // begins.
    map->actionStartGame.Remove(id);
  }
}

TEST_F(Director, ResetInSlowMotionRestoresTimeAndKillsTweens) {
  world.SetTimeScale(0.1f);
  // The fixed step is shrunk in proportion to the time scale, 0.02 * 0.1, so the reset has two
  // values to restore.
  world.timeSettings().fixedDeltaTime = 0.002;
  PlayerController::isGameOver = true;
  GameObject& mover = world.CreateObject("Mover");
  engine::TweenRef tween = engine::Tweens::MoveX(mover.transform(), 5, 10);
  map->ClickReset();
  EXPECT_FLOAT_EQ(world.timeScale(), 1);
  EXPECT_FLOAT_EQ(world.timeSettings().fixedDeltaTime, 0.02f);
  EXPECT_FALSE(PlayerController::isGameOver);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(Director, StealthOpeningShowsTheBossThenReturnsToTheHero) {
  Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::STEALTH;
  GameObject& boss = world.CreateObject("StealthBoss");
  boss.AddComponent<Vantor::Stealth::StealthBoss>();
  boss.transform().SetPosition({2, 20, -6.9f});
  heroObj.transform().SetPosition({-1, 0.8f, -6.9f});
  world.Frame(kDt);
  EXPECT_FALSE(map->followCharacter);
  auto& camera = *cam.GetComponent<engine::Camera>();
  // The shot narrows the view from 40 to 20, and startSizeCam keeps the 40 that is put back at the
  // end.
  EXPECT_FLOAT_EQ(camera.fieldOfView, 20);
  EXPECT_FLOAT_EQ(map->startSizeCam, 40);
  EXPECT_FLOAT_EQ(rig.transform().position().x, 2);
  // The boss stands at 20, so the rise begins at 17; the half unit of slack allows for movement
  // already made in this first frame.
  EXPECT_LT(RigY(), 17.5f) << "the shot starts 3 below the boss";
  Run(1.0);
  EXPECT_NEAR(RigY(), 23, 1e-3) << "and rises to 3 above it";
  EXPECT_NEAR(bgObj.transform().position().y, 3 + RigY() - 5, 0.2) << "bg keeps its offset";
  Run(2.0);
  EXPECT_TRUE(map->followCharacter);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 40);
  EXPECT_NEAR(rig.transform().position().x, 0, 1e-3) << "back where the rig was";
  // The hero's 0.8 is below the Min anchor at 1, so the full 5.35 offset applies and the rig ends
  // at 6.15.
  EXPECT_NEAR(RigY(), 0.8f + 5.35f, 1e-3) << "where the follow puts it";
}

TEST_F(Director, MissingSceneReferencesAreNamedOnceAndTheRestStillWorks) {
  std::vector<std::string> warnings;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view msg) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(msg);
  });
  map->bg.Reset();
  map->_cameraAnchorTopTrans.Reset();
  heroObj.transform().SetPosition({0, 3, -6.9f});
  // Several frames are run so that a warning repeated per frame would show up in the count.
  Run(0.1);
  // Removed before the assertions, because the observer refers to a local vector and a failing
  // ASSERT leaves the test at once.
  engine::Log::SetObserver({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'MapView'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("_cameraAnchorTopTrans, bg"), std::string::npos) << warnings[0];
  // With all three anchors, hero height 3 would have moved the rig to 6.125.
  EXPECT_FLOAT_EQ(RigY(), 5) << "no follow without its three anchors";
  EXPECT_EQ(map->CountEnemyAlive(), 0);
}

TEST_F(Director, StealthOpeningWithoutABossKeepsTheFollow) {
  Vantor::UI::UIManager::GameMode = Vantor::UI::GAME_MODE::STEALTH;
  heroObj.transform().SetPosition({0, 8, -6.9f});
  world.Frame(kDt);
  EXPECT_TRUE(map->followCharacter);
  // The follow set the rig's height by now: with no boss to show, the hero's 8 gives the usual
  // 8.9.
  world.Frame(kDt);
  EXPECT_NEAR(RigY(), 8.9f, 1e-4);
}

}  // namespace
