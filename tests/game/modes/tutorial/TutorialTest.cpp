// The tutorial's lesson in a small room: the first tap, the looping demonstration that never
// touches the player's game, and the room's small trigger pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../controller/hero/HeroRoom.h"
#include "controller/hero/PlayerAnimationConrtoller.h"
#include "controller/hero/PlayerController.h"
#include "foundation/Data.h"
#include "modes/tutorial/GateCheck.h"
#include "modes/tutorial/PointCheck.h"
#include "modes/tutorial/Tutorial1.h"
#include "modes/tutorial/Tutorial3.h"
#include "modes/tutorial/TutorialController.h"
#include "controller/hero/ListenInput.h"
#include "modes/tutorial/ShowPlayer.h"
#include "modes/tutorial/TutorialScreen.h"
#include "modes/tutorial/TutorialView.h"
#include "render/Camera.h"
#include "services/CameraController.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "prefs/Prefs.h"
#include "scene/Input.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "view/MapView.h"

namespace herotest {
namespace {

using Vantor::TutorialController;
using Vantor::TutorialElement;
using Vantor::Controller::ACTION_STATE;
using Vantor::Controller::IDLE_STATE;
using Vantor::Controller::PlayerController;

// Adds a tutorial map and a fixed 540 by 960 screen to the hero room, and builds whole lessons in
// code. Input is shared by the process, so it is reset on both sides of each test, or a press left
// over from one would count as the first tap of the next.
class Lesson : public HeroRoom {
 protected:
  void SetUp() override {
    HeroRoom::SetUp();
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
    Floor(2);
    map = world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
    map->isTutorial = true;
  }
  void TearDown() override {
    engine::Input::Reset();
    HeroRoom::TearDown();
  }

  // A lesson with a canvas (the mini screen in the middle, its anchor near the top), two marks
  // and a demonstration of `Script` whose hero is a bot standing on a floor far away.
  template <class Script>
  TutorialController& Build() {
    engine::GameObject& root = world.CreateObject("Lesson");
    // Kept off until its fields are filled and switched on at the end of Build, so that the
    // controller does not start up without its view, hand or template.
    root.SetActive(false);
    auto* tutorial = root.AddComponent<TutorialController>();

    engine::GameObject& overlay = world.CreateObject("Overlay", &root.transform());
    overlay.AddComponent<engine::Canvas>();
    auto ui = [&](const char* name, engine::Vec2 anchor, engine::Vec2 at) -> engine::GameObject& {
      engine::GameObject& o = world.CreateObject(name, &overlay.transform());
      auto* rect = o.AddComponent<engine::RectTransform>();
      // Both anchors at one point give the rect a fixed place: the offset counts from there, so
      // the up anchor sits 200 below the top edge.
      rect->anchorMin = rect->anchorMax = anchor;
      rect->anchoredPosition = at;
      return o;
    };
    tutorial->view = overlay;
    tutorial->miniScreen = ui("MiniScreen", {0.5f, 0.5f}, {0, 0});
    tutorial->upAnchor = ui("UpAnchor", {0.5f, 1}, {0, -200});
    tutorial->hand = ui("Hand", {0.5f, 0.5f}, {0, -100});
    for (const char* name : {"Mark1", "Mark2"})
      tutorial->mark.emplace_back(world.CreateObject(name, &root.transform()));

    engine::GameObject& demo = world.CreateObject("Demo", &root.transform());
    // This is the template that the lesson copies for each loop. It stays off itself, so only the
    // copies run.
    demo.SetActive(false);
    // Far from the player's floor, so that the demonstration's hero and surfaces cannot touch the
    // real ones.
    demo.transform().SetPosition({200, 0, 0});
    Surface("DemoFloor", "Ground", Vantor::ENV_TYPE::GROUND, {200, 1.5f, -6.9f}, {20, 1, 1},
            {200, 2, -6.9f}, &demo.transform());
    Surface("DemoWall", "Wall", Vantor::ENV_TYPE::WALL_RIGHT, {203.5f, 5, -6.9f}, {1, 10, 1},
            {203, 5, -6.9f}, &demo.transform());
    engine::GameObject& bot = world.CreateObject("DemoHero", &demo.transform());
    bot.transform().SetPosition({198, 2.8f, -6.9f});
    bot.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* botHero = bot.AddComponent<PlayerController>();
    // Set while the object is still off, so the hero is known as a bot from its first frame and
    // does not take the place of the player's.
    botHero->isBot = true;
    botHero->playerCheck = &Probe();
    auto* script = demo.AddComponent<Script>();
    script->controller = botHero;
    tutorial->resetObj = demo;
    // Everything is connected by now. The frame that follows lets the components start before a
    // test looks at them.
    root.SetActive(true);
    world.Frame(1.0 / 60);
    return *tutorial;
  }

  // One frame with the finger pressed (and released the frame after).
  void Tap() {
    engine::Input::Feed({270, 480}, true);
    world.Frame(1.0 / 60);
    engine::Input::Feed({270, 480}, false);
    world.Frame(1.0 / 60);
  }

  // Counts the demonstrations that are running. The template holds a TutorialElement too, but it
  // is switched off and so left out.
  int Copies() const {
    int n = 0;
    for (auto* e : world.FindObjectsOfType<TutorialElement>()) n += e->gameObject().activeInHierarchy();
    return n;
  }

  Vantor::View::MapView* map = nullptr;
};

// Follows the lesson through its states: 0 until Play, 1 while it waits for the first tap, 2 once
// that tap has started the room.
TEST_F(Lesson, TapsBeforePlayDoNothingAndTheFirstTapAfterItStartsTheRoom) {
  PlayerController& hero = Hero(kOnFloor);
  // Off at first, so that finding it on later can only be the work of the tap.
  hero.isStartGame = false;
  TutorialController& tutorial = Build<Vantor::Tutorial1>();
  EXPECT_FALSE(tutorial.view->activeSelf()) << "the overlay waits for Play";
  EXPECT_FALSE(tutorial.hand->activeSelf());

  Tap();
  EXPECT_EQ(tutorial.state, 0);
  EXPECT_FALSE(hero.isStartGame);
  EXPECT_EQ(Copies(), 0);

  tutorial.Play();
  world.Frame(1.0 / 60);
  EXPECT_EQ(tutorial.state, 1);
  EXPECT_TRUE(tutorial.view->activeSelf());
  EXPECT_EQ(Copies(), 1);
  // Play shows the overlay and starts the demonstration, but the player's own game still waits for
  // a tap.
  EXPECT_FALSE(hero.isStartGame);

  // Taken before the tap, because the tap sets the mini screen moving.
  const float screenBefore =
      tutorial.miniScreen->GetComponent<engine::RectTransform>()->ScreenRect().center().y;
  Tap();
  EXPECT_EQ(tutorial.state, 2);
  EXPECT_TRUE(hero.isStartGame);
  EXPECT_TRUE(tutorial.hand->activeSelf());
  for (const auto& m : tutorial.mark) EXPECT_FALSE(m->activeSelf());
  // The move takes 0.5 s. The rest is a margin of three frames, so the check does not hang on the
  // very last step.
  Run(0.55);
  const float anchorY =
      tutorial.upAnchor->GetComponent<engine::RectTransform>()->ScreenRect().center().y;
  const float screenAfter =
      tutorial.miniScreen->GetComponent<engine::RectTransform>()->ScreenRect().center().y;
  EXPECT_GT(anchorY, screenBefore);
  EXPECT_NEAR(screenAfter, anchorY, 0.5f) << "the mini screen reaches the anchor in 0.5 s";

  // Another tap finds the lesson in its last state and must not start the move or the room again.
  Tap();
  EXPECT_EQ(tutorial.state, 2);
  tutorial.HideMiniScreen();
  EXPECT_FALSE(tutorial.miniScreen->activeSelf());
}

// Ten loops, each on a fresh copy, leave the player's game as they found it, even after the
// player's hero died (a demonstration hero's model load must not revive the room).
TEST_F(Lesson, TenLoopsLeaveThePlayersGameUntouched) {
  struct Case {
    const char* name;
    bool heroDead;
  } cases[] = {{"hero alive", false}, {"hero dead", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController& hero = Hero(kOnFloor);
    TutorialController& tutorial = Build<Vantor::Tutorial1>();
    // Set after Build and before Play, so that all the copies are made while the room is already
    // over in the second case.
    PlayerController::isGameOver = c.heroDead;
    // Taken with the lesson built but not yet playing, so any entry that a copy adds or removes
    // shows as a difference.
    const size_t listed = map->listEnemy.size();
    tutorial.Play();
    world.Frame(1.0 / 60);

    std::vector<const engine::GameObject*> seen;
    int aimed = 0;
    for (int loop = 0; loop < 10; ++loop) {
      seen.push_back(tutorial.clone.Get());
      // With the 4.5 s below this makes 6 s, one full loop of Tutorial1, so each round looks at
      // the same moment of the press.
      Run(1.5);  // half-way through the press
      auto* bot = tutorial.clone->GetComponentInChildren<PlayerController>();
      aimed += bot && bot->isInputDown ? 1 : 0;
      Run(4.5);
    }
    EXPECT_EQ(Copies(), 1);
    // Only neighbours are compared: once an older copy is gone, its address may be given to a new
    // one.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "a fresh copy";
    // Its hero is started by the lesson and aims in every loop; once the room is over it
    // stands still, as every hero does.
    EXPECT_EQ(aimed, c.heroDead ? 0 : 10);
    // A demonstration runs a real hero in the player's world and shares its Instance, the
    // game-over flag, the time scale and the list of enemies. These four checks catch a bot that
    // writes to one of them.
    EXPECT_EQ(PlayerController::Instance.Get(), &hero);
    EXPECT_EQ(PlayerController::isGameOver, c.heroDead);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(map->listEnemy.size(), listed);

    // Both cases use one world, so lesson and hero are removed and a frame is run before the next
    // pair is made. The game-over flag is static and would outlast them.
    world.Destroy(tutorial.gameObject());
    world.Destroy(hero.gameObject());
    world.Frame(1.0 / 60);
    PlayerController::isGameOver = false;
    heroEvents.clear();
  }
}

TEST_F(Lesson, EachScriptLoopsOnItsOwnBeat) {
  struct Case {
    const char* name;
    // A pointer to one instance of the Build template, so that a row can choose the script at run
    // time though Build takes it as a type.
    TutorialController& (Lesson::*build)();
    double loop;
  } cases[] = {{"Tutorial1", &Lesson::Build<Vantor::Tutorial1>, 6.0},
               {"Tutorial3", &Lesson::Build<Vantor::Tutorial3>, 6.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialController& tutorial = (this->*c.build)();
    tutorial.Play();
    const engine::GameObject* first = tutorial.clone.Get();
    // Stops 0.1 s short of the beat, and the next run ends 0.1 s past it. For Tutorial1 the copy
    // must be the same at 5.9 s and a new one at 6.1 s.
    Run(c.loop - 0.1);
    EXPECT_EQ(tutorial.clone.Get(), first);
    Run(0.2);
    EXPECT_NE(tutorial.clone.Get(), first);
    world.Destroy(tutorial.gameObject());
    world.Frame(1.0 / 60);
  }
}

// The gate learns of the hero when the trigger begins and forgets it when the trigger ends.
// Closing then crushes a hero it still holds, provided that hero is idle.
TEST_F(Lesson, AClosingGateCrushesOnlyAHeroStandingInIt) {
  struct Case {
    const char* name;
    bool inside;
    ACTION_STATE state;
    bool crushed;
  } cases[] = {
      {"idle in the opening", true, ACTION_STATE::IDLE, true},
      {"aiming in the opening", true, ACTION_STATE::SEE, false},
      {"flying through", true, ACTION_STATE::FLY, false},
      {"gone", false, ACTION_STATE::IDLE, false},
  };
  PlayerController& hero = Hero(kOnFloor, false, true);
  hero.gameObject().tag = "Player";
  engine::GameObject& gate = world.CreateObject("Gate");
  auto* check = gate.AddComponent<Vantor::GateCheck>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A crushed hero keeps this flag, so it is cleared or the first row would decide the others.
    hero.isFail = false;
    // The hero enters again in each row, mostly without having left. One end in the last row must
    // still leave the gate empty, however many begins came before it.
    check->OnTriggerBegin(*hero.gameObject().GetComponent<engine::CapsuleCollider>());
    if (!c.inside) check->OnTriggerEnd(*hero.gameObject().GetComponent<engine::CapsuleCollider>());
    // Set after the hero has entered: what counts is the state at the moment the gate closes, not
    // the one it came in with.
    hero.actionState = c.state;
    check->EndCloseGate();
    EXPECT_EQ(hero.isFail, c.crushed);
  }
}

TEST_F(Lesson, APointProbeKnowsTheSurfaceThatTouchedIt) {
  engine::GameObject& probe = world.CreateObject("Probe");
  // One probe serves all the rows, so their order matters. "Enemy" comes right after "Celing" and
  // has to leave that state as it was, and "Ground" then shows that the probe still takes new
  // surfaces.
  auto* point = probe.AddComponent<Vantor::PointCheck>();
  struct Case {
    const char* tag;
    IDLE_STATE state;
  } cases[] = {{"Wall", IDLE_STATE::WALL},
               {"Celing", IDLE_STATE::CELING},
               {"Enemy", IDLE_STATE::CELING},  // not a surface: unchanged
               {"Ground", IDLE_STATE::GROUND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::GameObject& o = world.CreateObject(c.tag);
    o.tag = c.tag;
    // The trigger is called by hand with a new collider, so the tag alone decides and no physics
    // step is needed.
    point->OnTriggerBegin(*o.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(point->state, c.state);
  }
}

TEST_F(Lesson, TheIntroPanelsStartClosesItAndRemembersTheTutorialSeen) {
  engine::GameObject& panel = world.CreateObject("TutorialScreen");
  auto* screen = panel.AddComponent<Vantor::UI::TutorialScreen>();
  // Stored as 0 first, so the 1 read below can only come from the click.
  engine::Prefs::SetInt("QN_TUTORIAL", 0);
  screen->ClickStart();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(engine::Prefs::GetInt("QN_TUTORIAL", 0), 1);
}

// Leaving any such volume hides the hero camera, even while another still holds the hero.
TEST_F(Lesson, AShowPlayerVolumeShowsTheHeroCameraWhileTheHeroIsInside) {
  engine::GameObject& rig = world.CreateObject("CameraRig");
  auto* cameras = rig.AddComponent<Vantor::CameraController>();
  // The hero camera is the fourth in the list, so all four places must be filled for index 3 to be
  // valid.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& cam = world.CreateObject("Camera" + std::to_string(i), &rig.transform());
    cameras->listCamera.emplace_back(cam.AddComponent<engine::Camera>());
  }
  engine::GameObject& playerCamera = cameras->listCamera[3]->gameObject();
  // Switched off first, so that the crate's check would notice it being turned on.
  playerCamera.SetActive(false);
  engine::GameObject& heroBody = world.CreateObject("HeroBody");
  heroBody.tag = "Player";
  auto* body = heroBody.AddComponent<engine::BoxCollider>();
  engine::GameObject& other = world.CreateObject("Crate");
  auto* crate = other.AddComponent<engine::BoxCollider>();
  auto* a = world.CreateObject("VolumeA").AddComponent<Vantor::ShowPlayer>();
  auto* b = world.CreateObject("VolumeB").AddComponent<Vantor::ShowPlayer>();
  // Lets the rig and both volumes start before their triggers are called by hand.
  world.Frame(1.0 / 60);

  a->OnTriggerBegin(*crate);
  EXPECT_FALSE(playerCamera.activeSelf()) << "only the hero counts";
  a->OnTriggerBegin(*body);
  EXPECT_TRUE(playerCamera.activeSelf());
  b->OnTriggerBegin(*body);
  // The hero is now inside the second volume alone. The volumes keep no shared count, so this one
  // end is enough to hide the camera.
  a->OnTriggerEnd(*body);
  EXPECT_FALSE(playerCamera.activeSelf());
}

TEST_F(Lesson, AHintGoesAtTheFirstPressAnywhere) {
  auto* input = world.CreateObject("ListenInput").AddComponent<Vantor::Controller::ListenInput>();
  engine::GameObject& hint = world.CreateObject("Hint");
  hint.AddComponent<Vantor::View::TutorialView>();
  // The hint needs a frame to start before a press can reach it, and it must still be showing
  // after that frame.
  world.Frame(1.0 / 60);
  EXPECT_TRUE(hint.activeSelf());
  input->OnPointerDown();
  EXPECT_FALSE(hint.activeSelf());
  // The listener is gone by the time OnPointerDown returns, so a later press cannot call a hint
  // that has already left.
  EXPECT_TRUE(input->actionInputDown.Empty()) << "it stops listening once gone";
}

}  // namespace
}  // namespace herotest
