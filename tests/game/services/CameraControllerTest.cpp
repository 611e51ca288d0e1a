/*
 * Drives the camera director through its shots frame by frame and compares rig, camera and zoom
 * with positions worked out by hand, then checks screen fitting, a label that turns with the rig,
 * and a random background. The shot tests share a fixture that builds the scene anew for each
 * test; a test starts a shot, advances the world in fixed steps and reads transforms in between.
 * Screen size, the log observer and the controller's own state are reached through static calls
 * rather than through a world, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "math/Mathf.h"
#include "modes/stealth/StealthBoss.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "services/CameraController.h"
#include "services/CameraScale.h"
#include "services/FollowText.h"
#include "services/RandomBG.h"
#include "tween/Tweens.h"

using engine::Camera;
using engine::GameObject;
using engine::Vec3;
using Vantor::CameraController;

namespace {

constexpr double kDt = 1.0 / 60;
// The rig stands 18 units from the plane z = -6.9 in which the tests place the hero, bots and
// boss. The pans change x and y and keep this z.
const Vec3 kRigStart{0, 5, -24.9f};

// Compares axis by axis so a failure tells which coordinate is off. The tolerance leaves room for
// float rounding over many small frame steps.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// The play scene's rig: the director on the rig, four cameras (the main one and three
// hidden ones, the last being the player camera) and a hero in the play plane.
class CameraShots : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the new director is added, so a test cannot start with a director left by an
    // earlier one.
    CameraController::Reset();
    rig.transform().SetPosition(kRigStart);
    director = rig.AddComponent<CameraController>();
    for (int i = 0; i < 4; ++i) {
      GameObject& o = world.CreateObject(i == 0 ? "Main Camera" : "Camera", &rig.transform());
      Camera* camera = o.AddComponent<Camera>();
      camera->fieldOfView = 40;
      if (i > 0) o.SetActive(false);
      director->listCamera.emplace_back(camera);
    }
    director->mainCamera = director->listCamera[0];
    hero.transform().SetPosition({1, 2, -6.9f});
    // One frame passes before a test starts its shot, so start-up work is done and the shot's
    // timing begins from a settled scene.
    world.Frame(kDt);
  }
  void TearDown() override { CameraController::Reset(); }

  Camera& camera(int i) { return *director->listCamera[i].Get(); }
  void Run(double seconds) {
    // Rounds to the nearest frame count. Truncating could lose a frame when a quotient such as
    // 0.45 / kDt lands just under 27.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) world.Frame(kDt);
  }

  // Must stay above rig and hero: members are initialised in declaration order, and both
  // references are created from this world.
  engine::World world;
  GameObject& rig = world.CreateObject("CameraRig");
  GameObject& hero = world.CreateObject("Hero");
  CameraController* director = nullptr;
};

// Moves the hero before each frame, so the shot has to read a live position instead of one taken
// at the start. The 36 frames last 0.6 s, twice the 0.3 s pan, which leaves time to see that
// following has stopped.
TEST_F(CameraShots, WinShotZoomsAndFollowsAMovingHeroUntilItEnds) {
  director->ShowWin(hero);
  const double t0 = world.time();
  std::vector<Vec3> heroAt;  // the hero's position during each frame
  for (int frame = 0; frame < 36; ++frame) {
    Vec3 p = hero.transform().position();
    hero.transform().SetPosition({p.x + 0.1f, p.y + 0.05f, p.z});
    heroAt.push_back(hero.transform().position());
    world.Frame(kDt);
    // Three frames have run, 0.05 s, half of the zoom. By frame index 8 it is 0.15 s and the zoom
    // must be complete.
    if (frame == 2) {
      EXPECT_GT(camera(0).fieldOfView, 20.0f) << "the zoom takes 0.1 s";
    }
    if (frame == 8) {
      EXPECT_FLOAT_EQ(camera(0).fieldOfView, 20);
      EXPECT_FLOAT_EQ(camera(3).fieldOfView, 20) << "hidden cameras zoom too";
    }
  }
  // Ends at 17, because 18 / 60 is no longer below 0.3. The hero is then at x = 1 + 18 * 0.1 = 2.8
  // and y = 2.9, and the shot aims one unit higher, at 3.9.
  size_t last = 0;
  while ((last + 1) * kDt < 0.3 - 1e-6) ++last;  // the frame in which the pan completes
  ASSERT_GT(world.time() - t0, 0.3);
  const Vec3 expected{heroAt[last].x, heroAt[last].y + 1, kRigStart.z};
  ExpectNear(rig.transform().position(), expected, "on the hero where the pan ended");
  // The hero ends at x = 1 + 36 * 0.1 = 4.6 while the rig waits at 2.8, a gap of 1.8.
  EXPECT_GT(heroAt.back().x - rig.transform().position().x, 1.0f)
      << "after the shot the rig stays while the hero moves on";
}

// The checkpoints fall at 0.5, 1.0, 1.45, 1.75 and 2.55 s. The pan fills the first second, the
// zoom may begin only after 1.5 s, and by the last checkpoint it has reached 20.
TEST_F(CameraShots, StealthLoseShotStopsEveryTweenOnTheHeroThenZoomsLate) {
  GameObject& prop = world.CreateObject("Prop");
  // An unrelated five-second tween that would still be moving at every checkpoint, so a prop
  // standing still proves it was stopped.
  engine::Tweens::MoveX(prop.transform(), 10, 5);
  director->ShowLoseStealth(hero);
  Run(0.5);
  EXPECT_GT(rig.transform().position().y, 3.01f) << "still on the way down to the hero";
  EXPECT_LT(rig.transform().position().y, kRigStart.y);
  Run(0.5);
  ExpectNear(rig.transform().position(), {1, 3, kRigStart.z}, "on the hero after 1 s");
  const float propX = prop.transform().position().x;
  Run(0.45);
  EXPECT_FLOAT_EQ(prop.transform().position().x, propX) << "every running tween was killed";
  EXPECT_FLOAT_EQ(camera(0).fieldOfView, 40) << "the zoom waits half a second";
  Run(0.3);
  EXPECT_LT(camera(0).fieldOfView, 40.0f);
  Run(0.8);
  EXPECT_FLOAT_EQ(camera(0).fieldOfView, 20);
  ExpectNear(rig.transform().position(), {1, 3, kRigStart.z}, "without a boss it stays");
}

// With a boss in the scene a second pan follows the one to the hero. At 2.0 s the rig must be
// between hero x = 1 and boss x = 6, and at 2.7 s it must have arrived.
TEST_F(CameraShots, StealthLoseShotEndsAboveTheStealthBoss) {
  GameObject& boss = world.CreateObject("StealthBoss");
  boss.AddComponent<Vantor::Stealth::StealthBoss>();
  boss.transform().SetPosition({6, 8, -6.9f});
  director->ShowLoseStealth(hero);
  Run(1.0 + 0.5 + 0.5);
  const float midway = rig.transform().position().x;
  EXPECT_GT(midway, 1.0f) << "on its way from the hero to the boss";
  EXPECT_LT(midway, 6.0f);
  boss.transform().SetPosition({7, 8, -6.9f});  // the boss is followed while it moves
  Run(0.7);
  ExpectNear(rig.transform().position(), {7, 11, kRigStart.z}, "three units above the boss");
}

// The main camera itself travels here, not the rig, so the final check on the rig guards against
// moving the wrong transform. The stops are checked at 0.5, 1.5 and 2.5 s. Nine units in front of
// the bots' plane is z = -6.9 - 9 = -15.9.
TEST_F(CameraShots, PvpIntroVisitsBothBotsAndReturnsExactly) {
  GameObject& bot1 = world.CreateObject("Bot1");
  GameObject& bot2 = world.CreateObject("Bot2");
  bot1.transform().SetPosition({-2, 1, -6.9f});
  bot2.transform().SetPosition({2, 4, -6.9f});
  engine::Transform& cam = camera(0).transform();
  const Vec3 before = cam.position();
  director->ShowStartPvp(bot1, bot2);
  Run(0.25);
  // Bot 2 moves while the camera is still heading for bot 1. The new place (3, 5) must count,
  // since the second target is read only when the first move ends.
  bot2.transform().SetPosition({3, 5, -6.9f});
  Run(0.25);
  ExpectNear(cam.position(), {-2, 1, -15.9f}, "nine units in front of bot 1");
  bot2.transform().SetPosition({-3, 0, -6.9f});  // too late: read when the first move ended
  Run(1.0);
  ExpectNear(cam.position(), {3, 5, -15.9f}, "nine units in front of bot 2");
  // Both bots move away before the return leg, so ending at the old position shows that the way
  // back does not depend on them.
  bot1.transform().SetPosition({0, 0, -6.9f});
  bot2.transform().SetPosition({0, 0, -6.9f});
  Run(1.0);
  ExpectNear(cam.position(), before, "back where it began, after 2.5 s");
  ExpectNear(rig.transform().position(), kRigStart, "the rig itself never moved");
}

TEST_F(CameraShots, PlayerCameraSwitchShowsAndHidesOnlyIndexThree) {
  GameObject& player = camera(3).gameObject();
  director->ActiveCameraPlayer(false);
  EXPECT_FALSE(player.activeSelf()) << "hiding a hidden camera changes nothing";
  director->ActiveCameraPlayer(true);
  EXPECT_TRUE(player.activeSelf());
  EXPECT_FALSE(camera(1).gameObject().activeSelf());
  EXPECT_FALSE(camera(2).gameObject().activeSelf());
  director->ActiveCameraPlayer(false);
  EXPECT_FALSE(player.activeSelf());

  std::vector<std::string> errors;
  // The observer holds a reference to the local list, so it is removed before the ASSERT below,
  // which would leave the test early on failure.
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view msg) {
    if (level == engine::LogLevel::Error) errors.emplace_back(msg);
  });
  // Three entries leave 2 as the last valid index. The call must then report one error that names
  // index 3 instead of reading past the list.
  director->listCamera.resize(3);
  director->ActiveCameraPlayer(true);
  engine::Log::SetObserver({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("index 3"), std::string::npos) << errors[0];
}

// The field of view grows with the height-to-width ratio relative to 16:9. For 1080x2160 that is
// 40 * 2160 / 1920 = 45, and for 1080x2400 it is 50. The wider 1536x2048 screen keeps its 40.
TEST(CameraScale, WidensOnlyScreensNarrowerThanNineBySixteen) {
  struct Case {
    int width, height;
    float fov;
  } cases[] = {
      {1080, 1920, 40}, {1080, 2160, 45}, {1080, 2400, 50}, {1536, 2048, 40}, {540, 960, 40}};
  for (const Case& c : cases) {
    engine::World world;
    engine::Input::SetScreenSize(c.width, c.height);
    GameObject& o = world.CreateObject("Main Camera");
    // The angle is set before CameraScale is added because no frame runs here: the scaling is
    // already done when AddComponent returns.
    o.AddComponent<Camera>()->fieldOfView = 40;
    o.AddComponent<Vantor::CameraScale>();
    EXPECT_FLOAT_EQ(o.GetComponent<Camera>()->fieldOfView, c.fov) << c.width << "x" << c.height;
  }
  engine::Input::SetScreenSize(540, 960);
}

TEST(CameraScale, ATallScreenKeepsTheViewsBottomEdgeAndShowsMoreAtTheTop) {
  // The room's floor band meets the bottom of the screen at 9:16; a taller phone must not
  // lift it (its camera rises by what the wider view adds below), and a camera under the
  // main one moves with it instead of rising twice.
  const float kept = 5.0f - std::tan(20.0f * engine::Mathf::Deg2Rad) * 18.0f;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::World world;
    engine::Input::SetScreenSize(w, h);
    GameObject& rig = world.CreateObject("CameraRig");
    rig.transform().SetPosition({0, 5, -24.9f});
    GameObject& main = world.CreateObject("Main Camera", &rig.transform());
    Camera* cam = main.AddComponent<Camera>();
    cam->fieldOfView = 40;
    main.AddComponent<Vantor::CameraScale>();
    GameObject& fx = world.CreateObject("FxCamera", &main.transform());
    fx.AddComponent<Camera>()->fieldOfView = 40;
    fx.AddComponent<Vantor::CameraScale>();
    // Height of the view's lower edge 18 units ahead. At 9:16 it is 5 - tan(20°) * 18, about
    // -1.55. At 1080x2400 the half angle is 25° and reaches about 8.39 down, so the camera has to
    // rise by about 1.84 to keep the edge.
    const float bottom = main.transform().position().y -
                         std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 18.0f;
    EXPECT_NEAR(bottom, kept, 1e-3f);
    EXPECT_GE(main.transform().position().y, 5.0f);
    // The child inherits the main camera's rise through its parent. A local offset of its own
    // would lift it a second time.
    EXPECT_FLOAT_EQ(fx.transform().localPosition().y, 0);
  }
  engine::Input::SetScreenSize(540, 960);
}

// The label gets no reference to the rig from the test and has to find it by itself. The direction
// from rig to label is (3, -4, 18) before it is scaled to length one.
TEST(FollowText, LabelLooksAwayFromTheRigSoItsFaceIsSeen) {
  engine::World world;
  CameraController::Reset();
  GameObject& rig = world.CreateObject("CameraRig");
  rig.AddComponent<CameraController>();
  rig.transform().SetPosition({0, 5, -24.9f});
  GameObject& label = world.CreateObject("Label");
  label.transform().SetPosition({3, 1, -6.9f});
  label.AddComponent<Vantor::FollowText>();
  world.Frame(kDt);
  Vec3 away = label.transform().position() - rig.transform().position();
  away = away / std::sqrt(Vec3::Dot(away, away));
  ExpectNear(label.transform().forward(), away, "forward points away from the rig");
  const Vec3 up = label.transform().rotation() * Vec3::Up();
  // This vector is horizontal and at right angles to the view direction, so a label that rolls
  // would give its up vector a part along it.
  const Vec3 side = engine::Vec3::Cross(away, Vec3::Up());
  EXPECT_NEAR(Vec3::Dot(up, side), 0, 1e-4) << "no roll: the label stays upright";
  EXPECT_GT(up.y, 0.9f);
  CameraController::Reset();
}

// Each seed gets a fresh world, because the choice is made once per background. The seeds are
// fixed, so the outcome is the same on every run. With three materials, 40 even draws would miss
// one with a chance of well under one in a million.
TEST(RandomBG, PicksEveryListedMaterialOverSeeds) {
  std::vector<std::shared_ptr<const engine::Material>> materials;
  for (int i = 0; i < 3; ++i) materials.push_back(std::make_shared<engine::Material>());
  std::set<const engine::Material*> picked;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    engine::World world;
    GameObject& bg = world.CreateObject("Background");
    auto* renderer = bg.AddComponent<engine::MeshRenderer>();
    auto* dress = bg.AddComponent<Vantor::RandomBG>();
    dress->bgMar = materials;
    dress->mesh = renderer;
    world.Frame(kDt);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    picked.insert(renderer->sharedMaterial());
  }
  EXPECT_EQ(picked.size(), 3u);
}

}  // namespace
