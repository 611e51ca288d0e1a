/*
 * Tests the in-level HUD on its shipped template: the row of foe icons, kill marks, the reset and
 * back buttons, the countdown and the hand-over to the fail panel. Open sets the game mode, builds
 * a canvas with the screen under it and runs one frame; Hand then supplies the foes from which the
 * icon row is built. KillEnemy and the other HUD calls are made directly, without a level running.
 * Tests that loop over cases call Close after each one, so that the next starts with a new screen.
 * Mode, game-over flag and hero instance are static, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "core/Trace.h"
#include "game/ui/ShippedUi.h"
#include "prefs/Prefs.h"
#include "scene/GameObject.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/GAME_MODE.h"
#include "ui/GamePlayScreen.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ResultScreen.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"
#include "view/MapView.h"

namespace Prefs = engine::Prefs;
using engine::GameObject;
using Vantor::Controller::BossController;
using Vantor::Controller::EnemyController;
using Vantor::Controller::PlayerController;
using Vantor::UI::GAME_MODE;
using Vantor::UI::GamePlayScreen;
using Vantor::UI::UIManager;

namespace {

constexpr double kDt = 1.0 / 60;

// The shipped HUD template under a bare canvas; tutorial rooms done unless a test says not.
class Hud : public ::testing::Test {
 protected:
  // Preferences are wiped first, or the tutorial flags written here would be lost. Rooms 1 to 3
  // are marked done and level 5 is chosen because an unfinished tutorial room hides the icon row.
  void SetUp() override {
    Prefs::DeleteAll();
    testsupport::UseShippedUi(world);
    for (int room = 1; room <= 3; ++room) Prefs::SetInt("TUT_ROOM_" + std::to_string(room), 1);
    Prefs::SetInt("QN_PLAY_LEVEL", 5);
    UIManager::GameMode = GAME_MODE::NORMAL;
  }
  // These values are static and outlive the world, so a test that ends the game or sets a hero
  // would otherwise affect the next one.
  void TearDown() override {
    engine::Trace::SetWriter({});
    PlayerController::Instance.Reset();
    PlayerController::isGameOver = false;
    Vantor::View::MapView::Reset();
    UIManager::GameMode = GAME_MODE::NORMAL;
    Prefs::DeleteAll();
  }

  // The mode has to be set before the template is instantiated, as the buttons and icons depend on
  // it. The frame lets the new screen start before a test touches it. The canvas and hud members
  // point to the latest screen.
  GamePlayScreen& Open(GAME_MODE mode = GAME_MODE::NORMAL) {
    UIManager::GameMode = mode;
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    GameObject& screen = world.Instantiate(
        *engine::Resources::LoadTemplate("UI/Screens/GamePlayScreen"), &canvas->transform());
    hud = screen.GetComponent<GamePlayScreen>();
    world.Frame(kDt);
    return *hud;
  }
  // Runs a frame after the destroy so that the old screen is gone before the next Open. Until then
  // canvas and hud must not be used.
  void Close() {
    world.Destroy(*canvas);
    world.Frame(kDt);
  }
  // Enemy and boss entries as the level director hands them over; the HUD only counts them.
  void Hand(int enemies, int bosses) {
    // The handles are default-made and refer to nothing; just the two list sizes carry information
    // here.
    hud->SetListEnemy(std::vector<engine::Handle<EnemyController>>(enemies),
                      std::vector<engine::Handle<BossController>>(bosses));
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Frame(kDt);
  }
  // Which icons show the given sprite, left to right, as 1 and 0.
  std::string Marks(const std::shared_ptr<const engine::Sprite>& sprite) const {
    // Compares sprite pointers, so it asks for the very same loaded sprite, not for one that looks
    // alike.
    std::string out;
    for (const auto& icon : hud->listIcon) out += icon->sprite == sprite ? '1' : '0';
    return out;
  }

  engine::World world;
  GameObject* canvas = nullptr;
  GamePlayScreen* hud = nullptr;
};

// Four enemies and one boss make five icons, so bosses count like enemies; stealth gets none. The
// campaign and the special mode use their own sprites, while a duel keeps the one the template
// icon carries.
TEST_F(Hud, OneIconPerFoeInTheModesSprites) {
  struct Case {
    GAME_MODE mode;
    size_t icons;
    bool xmas;
  } cases[] = {{GAME_MODE::NORMAL, 5, false},
               {GAME_MODE::SPECIAL, 5, true},
               {GAME_MODE::PVP, 5, false},
               {GAME_MODE::STEALTH, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GamePlayScreen& h = Open(c.mode);
    Hand(4, 1);
    // The layout places the new icons during a frame; their positions are compared below.
    world.Frame(kDt);
    ASSERT_EQ(h.listIcon.size(), c.icons);
    EXPECT_FALSE(h.iconEnemy->gameObject().activeSelf()) << "the template is hidden";
    GameObject* row = &h.iconEnemy->transform().parent()->gameObject();
    EXPECT_TRUE(row->activeInHierarchy());
    const auto& want = c.mode == GAME_MODE::SPECIAL  ? h.sprXmasEnemy
                       : c.mode == GAME_MODE::NORMAL ? h.sprIconEnemy
                                                     : h.iconEnemy->sprite;
    for (const auto& icon : h.listIcon) {
      EXPECT_EQ(icon->sprite, want);
      EXPECT_TRUE(icon->gameObject().activeInHierarchy());
      EXPECT_EQ(icon->transform().parent(), &row->transform());
    }
    // Laid out side by side in the row, not stacked on the template's spot.
    if (c.icons >= 2) {
      EXPECT_LT(h.listIcon[0]->GetComponent<engine::RectTransform>()->ScreenRect().x,
                h.listIcon[1]->GetComponent<engine::RectTransform>()->ScreenRect().x);
    }
    Close();
  }
}

// Pairs a short and a long row on two screen shapes. The size is set before Open so that the
// screen is laid out for it, and the row's right edge must not pass the left edge of the reset
// button.
TEST_F(Hud, ARowOfManyFoesShrinksToStayBetweenTheCornerButtons) {
  struct Case {
    int width, height, foes;
  } cases[] = {{540, 960, 3}, {540, 960, 11}, {1080, 2400, 6}, {1080, 2400, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foes) + " foes at " + std::to_string(c.width));
    engine::Input::SetScreenSize(c.width, c.height);
    GamePlayScreen& h = Open();
    Hand(c.foes, 0);
    world.Frame(kDt);
    const auto rectOf = [](engine::Component& element) {
      return element.GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const engine::UiRect first = rectOf(*h.listIcon.front());
    const engine::UiRect last = rectOf(*h.listIcon.back());
    const engine::UiRect reset = rectOf(*h.btnReset->GetComponent<engine::RectTransform>());
    // The first icon's x is the gap on the left, the width minus the last icon's right edge is the
    // gap on the right; equal gaps, within half a pixel, mean a centred row.
    EXPECT_NEAR(first.x, c.width - last.xMax(), 0.5f) << "centred";
    EXPECT_LE(last.xMax(), reset.x) << "clear of the reset button";
    if (c.foes == 3) {
      EXPECT_FLOAT_EQ(first.width, 40) << "a short row keeps its size";
    }
    Close();
  }
}

// Undoes the fixture's flag for room 1 and plays level 1. The row object itself must be off, even
// though foes were handed over.
TEST_F(Hud, TheRowIsHiddenInATutorialRoom) {
  Prefs::SetInt("TUT_ROOM_1", 0);
  Prefs::SetInt("QN_PLAY_LEVEL", 1);
  GamePlayScreen& h = Open();
  Hand(2, 0);
  EXPECT_FALSE(h.iconEnemy->transform().parent()->gameObject().activeSelf());
}

// The number of kills decides the marks, not which foe fell: three kills mark the first three
// icons. Seven kills on five icons mark five and stop there, while the counter still reads 7. In a
// duel the counter rises but no icon is marked.
TEST_F(Hud, KillsMarkIconsFromTheLeftWhateverDied) {
  struct Case {
    GAME_MODE mode;
    int kills;
    const char* marks;
  } cases[] = {{GAME_MODE::NORMAL, 3, "11100"},
               {GAME_MODE::NORMAL, 7, "11111"},
               {GAME_MODE::SPECIAL, 2, "11000"},
               {GAME_MODE::PVP, 3, "00000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " kills " + std::to_string(c.kills));
    GamePlayScreen& h = Open(c.mode);
    Hand(5, 0);
    for (int k = 0; k < c.kills; ++k) h.KillEnemy();
    EXPECT_EQ(h.numbOfKill, c.kills);
    EXPECT_EQ(Marks(c.mode == GAME_MODE::SPECIAL ? h.sprXmasDefeat : h.spriIconDefeat), c.marks);
    Close();
  }
}

// Exactly one of the two buttons is shown in each mode.
TEST_F(Hud, ResetOutsidePvpAndBackOnlyInPvp) {
  for (GAME_MODE mode :
       {GAME_MODE::NORMAL, GAME_MODE::SPECIAL, GAME_MODE::STEALTH, GAME_MODE::PVP}) {
    SCOPED_TRACE(static_cast<int>(mode));
    GamePlayScreen& h = Open(mode);
    EXPECT_EQ(h.btnReset->activeSelf(), mode != GAME_MODE::PVP);
    EXPECT_EQ(h.btnBack->activeSelf(), mode == GAME_MODE::PVP);
    Close();
  }
}

// At half speed 1.9 s of frames are 0.95 s of game time, so the first number still stands. The
// steps then look at 1.1, 2.1, 3.1, 3.8 and 3.95 s: the text changes about once a second, and
// "Start" goes away between the last two.
TEST_F(Hud, CountDownShowsTwoOneStartInGameTimeThenHidesWithTheHeroName) {
  GameObject& heroObj = world.CreateObject("Player");
  // Made inactive before the component is added; the countdown needs no running hero, just the
  // name label reached through the static instance.
  heroObj.SetActive(false);
  auto* hero = heroObj.AddComponent<PlayerController>();
  GameObject& name = world.CreateObject("Name");
  hero->lbName = &name;
  PlayerController::Instance = hero;

  GamePlayScreen& h = Open(GAME_MODE::PVP);
  h.ShowCountTime();
  EXPECT_TRUE(h.animCountTime->activeInHierarchy());
  EXPECT_EQ(h.lbCountTime->text, "3") << "the first number is the scene's";
  world.SetTimeScale(0.5f);
  Run(1.9);
  EXPECT_EQ(h.lbCountTime->text, "3") << "slow motion stretches the count";
  world.SetTimeScale(1);
  struct Step {
    double seconds;
    const char* text;
    bool shown;
  } steps[] = {{0.15, "2", true},
               {1.0, "1", true},
               {1.0, "Start", true},
               {0.7, "Start", true},
               {0.15, "Start", false}};
  for (const Step& s : steps) {
    Run(s.seconds);
    EXPECT_EQ(h.lbCountTime->text, s.text);
    EXPECT_EQ(h.animCountTime->activeSelf(), s.shown);
  }
  EXPECT_FALSE(name.activeSelf());
}

// A real sound player and a map object are put in place so that a reload would leave a trace: a
// button sound would be recorded and the map object would disappear with the scene.
TEST_F(Hud, ReloadIsIgnoredOnceTheLevelIsOver) {
  std::vector<std::string> sounds;
  engine::Trace::SetWriter([&](std::string_view ev, const nlohmann::json& f) {
    if (ev == "sound") sounds.push_back(f["name"].get<std::string>());
  });
  world.Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
  world.CreateObject("MapView").AddComponent<Vantor::View::MapView>();
  GamePlayScreen& h = Open();
  PlayerController::isGameOver = true;
  h.ClickReloadLevel();
  world.Frame(kDt);
  EXPECT_TRUE(sounds.empty());
  EXPECT_NE(world.Find("MapView"), nullptr) << "no reload";
}

TEST_F(Hud, TheFailPanelBorrowsTheIconRow) {
  GamePlayScreen& h = Open();
  Hand(3, 0);
  GameObject& result = world.CreateObject("ResultScreen", &canvas->transform());
  GameObject& fail = world.CreateObject("failObj", &result.transform());
  auto* screen = result.AddComponent<Vantor::UI::ResultScreen>();
  screen->failObj = &fail;
  // Taken before the call, since the row is about to change parents; the same row object must then
  // sit under the fail panel.
  engine::Transform* row = h.iconEnemy->transform().parent();
  h.SetInfoListEnemyForResult(*screen);
  EXPECT_EQ(row->parent(), &fail.transform());
  EXPECT_EQ(h.listIcon.size(), 3u) << "the icons travel with the row";
}

}  // namespace
