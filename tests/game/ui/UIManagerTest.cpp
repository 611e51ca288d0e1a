/*
 * Builds a play scene's canvas by hand, drives UIManager through its show methods and checks the
 * current screen, active objects, sibling order, time scale, stored preferences and reported
 * events. SetUp resets the static state and installs a trace writer, Build assembles the canvas
 * for a game mode and runs one frame, and Run steps time. Trace records land in events while
 * analytics wait in NimbusManager's queue, so LevelReports joins the two. Tests that build more
 * than once destroy the old canvas and run a frame before the next Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controller/hero/PlayerController.h"
#include "core/Trace.h"
#include "foundation/Data.h"
#include "game/ui/ShippedUi.h"
#include "modes/pvp/FindPvpScreen.h"
#include "modes/xmas/SelectLevelScreen.h"
#include "modes/stealth/SelectLevelStealthScreen.h"
#include "modes/stealth/StealthPopup.h"
#include "modes/tutorial/TutorialController.h"
#include "modes/tutorial/TutorialScreen.h"
#include "modes/xmas/XmasPopup.h"
#include "online/NimbusManager.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/GamePlayScreen.h"
#include "ui/HomeScreen.h"
#include "ui/NotifyView.h"
#include "ui/RatePopup.h"
#include "ui/RectTransform.h"
#include "ui/SettingPopup.h"
#include "ui/ShopScreen.h"
#include "ui/TransitionScreen.h"
#include "ui/UIManager.h"
#include "ui/UiEvents.h"
#include "ui/UiSystem.h"
#include "ui/UnlockAvaScreen.h"
#include "view/MapView.h"

using CorvelSDK::NimbusManager;
using engine::GameObject;
namespace Prefs = engine::Prefs;
using Vantor::Data;
using Vantor::UI::GAME_MODE;
using Vantor::UI::SCREEN_CODE;
using Vantor::UI::TransitionScreen;
using Vantor::UI::UIManager;

namespace {

constexpr double kDt = 1.0 / 60;

// One trace record. The name is copied into a string because the writer receives it only as a
// view.
struct Event {
  std::string ev;
  nlohmann::json fields;
};

// A play scene's canvas as the shipped scene lays it out (fourteen children, so index 12 sits
// in front of the screens and behind the notice and the transition), built by hand with the
// real screen components, the tuning asset, the sound player and the remote-flag asset.
class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wipe has to come before the room flags and levels are written below, or it would take
    // them with it.
    Prefs::DeleteAll();
    testsupport::UseShippedUi(world);
    UIManager::Reset();
    UIManager::GameMode = GAME_MODE::NORMAL;
    TransitionScreen::isZoomIn = false;
    NimbusManager::ClearQuitFlag();
    // Offline, the services never fetch: the stored flags stay as each test sets them, and
    // analytics events queue where the test reads them.
    engine::Network::SetReachable(false);
    for (int room = 1; room <= 3; ++room) Prefs::SetInt("TUT_ROOM_" + std::to_string(room), 1);
    Data::SetLevel(5);
    Data::SetPlayLevel(5);
    // Installed before the game data, sound and service objects are made, so whatever they trace
    // is captured as well.
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      events.push_back({std::string(ev), f});
    });
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    world.CreateObject("services").AddComponent<NimbusManager>();
  }
  void TearDown() override {
    // The writer holds this fixture's address, so it is replaced before the fixture goes. The
    // events vector is declared after world and therefore destroyed before it, and a trace during
    // the world's destruction would otherwise write to a dead vector.
    engine::Trace::SetWriter({});
    engine::Network::SetReachable(true);
    UIManager::GameMode = GAME_MODE::NORMAL;
    TransitionScreen::isZoomIn = false;
    Vantor::Controller::PlayerController::Instance.Reset();
    Prefs::DeleteAll();
  }

  // Makes a full-size child of the canvas: anchors at 0 and 1 with a zero sizeDelta stretch it
  // over its parent. The active flag is set before T is added, so passing false adds the component
  // to an inactive object.
  template <class T>
  T* Screen(GameObject& canvas, const char* name, bool active = true) {
    GameObject& o = world.CreateObject(name, &canvas.transform());
    auto* rt = o.AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    o.SetActive(active);
    return o.AddComponent<T>();
  }
  GameObject& FromTemplate(GameObject& canvas, const char* path) {
    return world.Instantiate(*engine::Resources::LoadTemplate(path), &canvas.transform());
  }

  // Creation order is sibling order here, so moving a line changes what is drawn in front of what.
  // The mode is set first because the manager picks its opening screen from it.
  UIManager& Build(GAME_MODE mode) {
    UIManager::GameMode = mode;
    GameObject& canvas = world.CreateObject("Canvas");
    // Kept inactive until the references are filled, so the manager does not start with empty
    // screen fields.
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    ui = canvas.AddComponent<UIManager>();
    ui->homeScreen = Screen<Vantor::UI::HomeScreen>(canvas, "HomeScreen");
    ui->gamePlayScreen = Screen<Vantor::UI::GamePlayScreen>(canvas, "GamePlayScreen");
    ui->unlockAvaScreen = Screen<Vantor::UI::UnlockAvaScreen>(canvas, "UnlockAvaScreen");
    ui->shopScreen = Screen<Vantor::UI::ShopScreen>(canvas, "ShopScreen");
    ui->findPvpScreen = Screen<Vantor::UI::FindPvpScreen>(canvas, "FindPvpScreen");
    ui->tutorialScreen = Screen<Vantor::UI::TutorialScreen>(canvas, "TutorialScreen");
    ui->selectLevelScreen = Screen<Vantor::UI::SelectLevelScreen>(canvas, "SelectLevelScreen");
    ui->selectLevelStealthScreen =
        Screen<Vantor::UI::SelectLevelStealthScreen>(canvas, "SelectLevelStealthScreen");
    while (canvas.transform().childCount() < 12) world.CreateObject("Spacer", &canvas.transform());
    ui->notifyView = FromTemplate(canvas, "UI/Notify").GetComponent<Vantor::UI::NotifyView>();
    ui->transitionScreen = FromTemplate(canvas, "UI/Transition").GetComponent<TransitionScreen>();
    GameObject& shopButton = world.CreateObject("btnShop", &ui->homeScreen->transform());
    ui->homeScreen->btnShop = &shopButton.transform();
    canvas.SetActive(true);
    // The first frame lets the manager start, so callers get it with its opening screen already
    // chosen.
    world.Frame(kDt);
    return *ui;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) world.Frame(kDt);
  }
  // False for an empty handle, so it also works for popups that have not been made yet. It reads
  // only the object's own flag and ignores inactive parents.
  template <class T>
  static bool Shown(const engine::Handle<T>& screen) {
    return screen && screen->gameObject().activeSelf();
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.ev == "screen") out.push_back(e.fields.at("code"));
    return out;
  }
  // Analytics events queued since `mark`, then the attribution events, which are sent at once.
  std::vector<std::string> LevelReports(size_t mark = 0) const {
    std::vector<std::string> out;
    if (auto* nimbus = NimbusManager::Instance()) {
      const auto& queued = nimbus->queuedEvents();
      for (size_t i = mark; i < queued.size(); ++i) out.push_back(queued[i]);
    }
    // The mark does not apply to this half: a caller that wants only new attribution events has to
    // clear events first. These names come after the queued ones whatever the order in time.
    for (const Event& e : events)
      if (e.ev == "analytics") out.push_back(e.fields.at("name"));
    return out;
  }
  // Gives 0 when there is no manager, which matches LevelReports skipping the queue in that case.
  size_t QueueMark() const {
    auto* nimbus = NimbusManager::Instance();
    return nimbus ? nimbus->queuedEvents().size() : 0;
  }
  // Makes the rating due for a win at or past the given level. SetUp puts the level at 5, so 3 and
  // 5 are due at once while 6 is not.
  void RatingDue(int location) {
    Prefs::SetInt("rating_popup", 1);
    Prefs::SetInt("rating_location", location);
  }

  engine::World world;
  UIManager* ui = nullptr;
  std::vector<Event> events;
};

TEST_F(Screens, SceneStartShowsHomeOrTheDuelSearch) {
  UIManager& normal = Build(GAME_MODE::NORMAL);
  EXPECT_EQ(normal.CurrentScreen(), SCREEN_CODE::HOME);
  // Comparing the whole list also proves that no second screen event was traced during the start.
  EXPECT_EQ(Codes(), std::vector<std::string>{"HOME"});
  EXPECT_TRUE(Shown(normal.homeScreen));
  EXPECT_FALSE(Shown(normal.gamePlayScreen));
  for (bool shown : {Shown(normal.unlockAvaScreen), Shown(normal.shopScreen),
                     Shown(normal.tutorialScreen), Shown(normal.selectLevelScreen),
                     Shown(normal.selectLevelStealthScreen), Shown(normal.transitionScreen)})
    EXPECT_FALSE(shown);
  EXPECT_EQ(world.timeScale(), 1) << "no closing transition ran, so none opens";
}

TEST_F(Screens, SceneStartInPvpNeverShowsHome) {
  UIManager& pvp = Build(GAME_MODE::PVP);
  EXPECT_EQ(pvp.CurrentScreen(), SCREEN_CODE::FIND);
  // HOME would appear in this list even if it had been shown only for a moment before the search.
  EXPECT_EQ(Codes(), std::vector<std::string>{"FIND"});
  EXPECT_FALSE(pvp.homeScreen->gameObject().activeSelf());
  EXPECT_FALSE(Shown(pvp.gamePlayScreen));
  EXPECT_EQ(pvp.homeScreen->btnShop->parent(), &pvp.findPvpScreen->transform())
      << "the shop button moves onto the search screen";
  pvp.HideShopPvp();
  EXPECT_FALSE(pvp.homeScreen->btnShop->gameObject().activeSelf());
}

TEST_F(Screens, AClosingTransitionBeforeTheLoadOpensTheNextScene) {
  // Set after SetUp has cleared it and before Build, because the manager reads it while starting.
  // It plays the part of a closing transition in the scene before.
  TransitionScreen::isZoomIn = true;
  UIManager& next = Build(GAME_MODE::NORMAL);
  EXPECT_TRUE(Shown(next.transitionScreen));
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_FALSE(TransitionScreen::isZoomIn);
  // Opening takes a second of real time, so these 63 frames just pass its end.
  Run(1.05);
  EXPECT_FALSE(Shown(next.transitionScreen));
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(Screens, ShowGameScreenStartsPlayOutsideTutorialRooms) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial room" : "campaign room");
    Vantor::View::MapView::Reset();
    GameObject& heroObj = world.CreateObject("Hero");
    heroObj.SetActive(false);  // only its flag is read
    auto* hero = heroObj.AddComponent<Vantor::Controller::PlayerController>();
    // Assigned by hand so that the manager finds this hero although its object stays inactive.
    Vantor::Controller::PlayerController::Instance = hero;
    auto* map = world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
    map->isTutorial = tutorial;
    int started = 0;
    map->actionStartGame.Add([&] { ++started; });
    UIManager& screens = Build(GAME_MODE::NORMAL);
    screens.ShowGameScreen();
    EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::GAME);
    // Only the hero's flag differs between the two rooms; the start action below runs once in
    // both.
    EXPECT_EQ(hero->isStartGame, !tutorial);
    EXPECT_FALSE(Shown(screens.homeScreen));
    EXPECT_TRUE(Shown(screens.gamePlayScreen));
    EXPECT_EQ(started, 1) << "the director's start-of-play routine ran";
    auto reports = LevelReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "start_level_005"), reports.end());
    // The old map, hero and canvas must be gone before the next pass builds its own, and the frame
    // lets the destruction finish.
    for (GameObject* o : {&heroObj, &map->gameObject(), &screens.gameObject()}) world.Destroy(*o);
    world.Frame(kDt);
    events.clear();
  }
}

// PLAY starts a campaign room's hero at once; a tutorial room's waits for the first tap of
// its lesson, which PLAY starts.
TEST_F(Screens, PlayStartsACampaignRoomAndATutorialRoomsLesson) {
  struct Case {
    const char* name;
    bool tutorial, started;
  } cases[] = {
      {"campaign room", false, true},
      {"tutorial room", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vantor::View::MapView::Reset();
    GameObject& heroObj = world.CreateObject("Hero");
    heroObj.SetActive(false);  // only its flag is read
    auto* hero = heroObj.AddComponent<Vantor::Controller::PlayerController>();
    Vantor::Controller::PlayerController::Instance = hero;
    auto* map = world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
    map->isTutorial = c.tutorial;
    GameObject* lesson = nullptr;
    Vantor::TutorialController* tutorial = nullptr;
    // The lesson exists before Build, so it is already there when the play button is clicked.
    if (c.tutorial) {
      lesson = &world.CreateObject("Lesson");
      tutorial = lesson->AddComponent<Vantor::TutorialController>();
    }
    UIManager& screens = Build(GAME_MODE::NORMAL);
    // Enters through the home screen's click handler, where the test above calls ShowGameScreen
    // directly.
    screens.homeScreen->ClickStartGame();
    EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::GAME);
    EXPECT_EQ(hero->isStartGame, c.started);
    if (tutorial) EXPECT_EQ(tutorial->state, 1) << "the lesson waits for the first tap";
    // The lesson is null in the campaign pass, hence the check before destroying.
    for (GameObject* o : {&heroObj, &map->gameObject(), &screens.gameObject(), lesson})
      if (o) world.Destroy(*o);
    world.Frame(kDt);
    events.clear();
  }
}

TEST_F(Screens, WinReportsTheLevelOutsidePvpAndOffersTheRatingEitherWay) {
  struct Case {
    GAME_MODE mode;
    // Listed in the order LevelReports gives: queued analytics first, the attribution event last.
    // The empty list for PVP means that neither kind may be sent.
    std::vector<std::string> reports;
  } cases[] = {
      {GAME_MODE::NORMAL, {"win_level_005", "completed_level_5", "af_achieved_level"}},
      {GAME_MODE::PVP, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == GAME_MODE::PVP ? "pvp" : "campaign");
    // The pass before stored status 1, which would suppress the offer in this one.
    Prefs::SetInt("QN_RATE", 0);
    RatingDue(5);
    UIManager& screens = Build(c.mode);
    events.clear();
    // Taken after Build, like the clear above, so reports made while the scene starts are not
    // counted as the win's.
    const size_t mark = QueueMark();
    screens.ShowWinScreen();
    EXPECT_EQ(LevelReports(mark), c.reports);
    EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::WIN);
    // The offer comes one real second after the win, and 63 frames just pass it.
    Run(1.05);
    EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::RATE);
    EXPECT_TRUE(Shown(screens.ratePopup));
    EXPECT_EQ(Data::GetRateViewStatus(), 1);
    world.Destroy(screens.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(Screens, TheRatingIsOfferedOnceOnRealTimeAndClosingRestoresTheScreen) {
  // The level is 5, so a location of 3 shows that the rating is still due once its level has been
  // passed.
  RatingDue(3);
  UIManager& screens = Build(GAME_MODE::NORMAL);
  screens.ShowWinScreen();
  // At 0.1 the 1.05 s of frames below are only about 0.1 s of game time, so a delay counted in
  // scaled time would not have ended when the popup is expected.
  world.SetTimeScale(0.1f);  // slow motion must not stretch the second
  Run(0.9);
  EXPECT_FALSE(screens.ratePopup) << "nothing before a real second";
  Run(0.15);
  ASSERT_TRUE(Shown(screens.ratePopup));
  EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::RATE);
  world.SetTimeScale(1);

  // Changes the current screen while the popup is up, so closing must not simply go back to the
  // WIN screen it covered.
  screens.ShowUnlockAvaScreen(3);
  EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::UNLOCK_AVA);
  std::string error;
  ASSERT_TRUE(engine::UiEvents::Click(world, "Canvas/RatePopup/Panel/Stars/star4", error)) << error;
  // These 21 frames just pass the 18 that make up 0.3 s.
  Run(0.35);
  EXPECT_FALSE(Shown(screens.ratePopup)) << "closes 0.3 s after a star";
  EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::UNLOCK_AVA)
      << "the unlock screen opened under the popup stays current";

  screens.BackToShowWin();
  screens.ShowWinScreen();
  // Twice the delay. The rating preferences still make it due, so only the stored status can hold
  // it back.
  Run(2);
  EXPECT_EQ(screens.CurrentScreen(), SCREEN_CODE::WIN) << "status 1 is stored: never again";
  EXPECT_FALSE(Shown(screens.ratePopup));
}

TEST_F(Screens, RatingWaitsForItsLevelAndTheRemoteSwitch) {
  // Each row is played at level 5. The first reaches its location, the second falls one level
  // short, and the third has reached its location but has the switch off, so a refusal there can
  // only come from the switch.
  struct Case {
    int popup, location;
    bool offered;
  } cases[] = {{1, 5, true}, {1, 6, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("popup " + std::to_string(c.popup) + " at " + std::to_string(c.location));
    Prefs::SetInt("QN_RATE", 0);
    Prefs::SetInt("rating_popup", c.popup);
    Prefs::SetInt("rating_location", c.location);
    UIManager& screens = Build(GAME_MODE::NORMAL);
    screens.ShowWinScreen();
    Run(1.1);
    EXPECT_EQ(screens.CurrentScreen() == SCREEN_CODE::RATE, c.offered);
    // A win without an offer leaves the status at 0, so the rating is not used up and can still be
    // offered later.
    EXPECT_EQ(Data::GetRateViewStatus(), c.offered ? 1 : 0);
    world.Destroy(screens.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(Screens, LazyPopupsAreMadeOnceInFrontOfTheScreens) {
  UIManager& screens = Build(GAME_MODE::NORMAL);
  // Holds member function pointers so that the four show methods go through the same checks.
  struct Case {
    const char* name;
    void (UIManager::*show)();
  } cases[] = {{"SettingPopup", &UIManager::ShowSettingPopup},
               {"RatePopup", &UIManager::ShowRatePopup},
               {"XmasPopup", &UIManager::ShowXmasPopup},
               {"StealthPopup", &UIManager::ShowStealthPopup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (screens.*c.show)();
    engine::Transform* popup = screens.transform().Find(c.name);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // Just in front of the notice (so under the popups made before it), behind the transition.
    EXPECT_EQ(screens.transform().GetChild(popup->GetSiblingIndex() - 1),
              &screens.notifyView->transform());
    EXPECT_EQ(screens.transitionScreen->transform().GetSiblingIndex(),
              screens.transform().childCount() - 1);
    EXPECT_EQ(popup->localScale(), (engine::Vec3{1, 1, 1}));
    // Hidden rather than destroyed, so the second show has an object to bring back.
    popup->gameObject().SetActive(false);
    // Counted while the popup exists but is hidden; a second copy would raise the number by one.
    const int children = screens.transform().childCount();
    (screens.*c.show)();
    EXPECT_EQ(screens.transform().childCount(), children) << "the second show reuses it";
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->gameObject().SetActive(false);
  }
  // The handles are still set although the popups were hidden, because their truth depends on the
  // object existing and not on its active flag.
  EXPECT_TRUE(screens.settingPopup);
  EXPECT_TRUE(screens.ratePopup);
  EXPECT_TRUE(screens.xmasPopup);
  EXPECT_TRUE(screens.stealthPopup);
  EXPECT_LT(screens.transform().Find("StealthPopup")->GetSiblingIndex(),
            screens.transitionScreen->transform().GetSiblingIndex())
      << "the transition still covers every popup";
}

}  // namespace
