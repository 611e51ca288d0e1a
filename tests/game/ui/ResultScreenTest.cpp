// The result screen from its shipped template, on a canvas with the ad services of one launch:
// the rewards, the skin-progress and star bars, the level advance and the fail count-down.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/Random.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "game/online/AdRig.h"
#include "prefs/Prefs.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "services/ServiceConfig.h"
#include "services/SoundManager.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/MultiView.h"
#include "ui/ResultScreen.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiEvents.h"

using engine::GameObject;
using engine::Prefs::GetInt;
using engine::Prefs::SetInt;
using Vantor::CONFIG;
using Vantor::Data;
using Vantor::UI::GAME_MODE;
using Vantor::UI::ResultScreen;
using Vantor::UI::UIManager;

namespace {

constexpr double kDt = adtest::kFrame;
const char* kFixture = VANTOR_SOURCE_DIR "/tests/game/ui/result-fixture";

// Fixture that builds the screen and its managers over the ad rig and sorts trace events into
// lists. Tests set the stored data first, then show a panel, click by path and run frames, since
// the screen reads levels, money and progress when it is shown.
class Result : public adtest::AdRigTest {
 protected:
  void SetUp() override {
    AdRigTest::SetUp();
    engine::Resources::SetRoots({kFixture, VANTOR_SOURCE_DIR "/content"});
    world->SetBuildScenes({"Boot", "GamePlay"});
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& f) {
      if (ev == "ad") trace.push_back("ad " + f["what"].get<std::string>());
      if (ev == "screen") screens.push_back(f["code"].get<std::string>());
      if (ev == "sound") sounds.push_back(f["name"].get<std::string>());
      if (ev == "scene") scenes.push_back(f["name"].get<std::string>());
    });
    // The mode and the notice flags are static and outlive a test, so they are put back both here
    // and in TearDown.
    UIManager::GameMode = GAME_MODE::NORMAL;
    UIManager::ShowPopupXmas = UIManager::ShowStealthXmas = false;
    UIManager::ShowPopupSelectLevelXmas = false;
    SetInt("TUT_ROOM_1", 1);
    // A fixed seed makes the random replay rooms the same on every run.
    engine::Random::Seed(3);
    BuildScene();
  }
  void TearDown() override {
    UIManager::GameMode = GAME_MODE::NORMAL;
    UIManager::ShowPopupXmas = UIManager::ShowStealthXmas = false;
    UIManager::ShowPopupSelectLevelXmas = false;
    UIManager::Reset();
    CoreSound::SoundManager::Reset();
    AdRigTest::TearDown();
  }

  // What the play scene holds for this screen: tuning, sounds, the screen manager and a
  // canvas with the screen, hidden as the manager leaves it at scene start.
  void BuildScene() {
    // The managers are reached through statics. Resetting them first makes the Instance call below
    // return the one that belongs to the new objects.
    UIManager::Reset();
    CoreSound::SoundManager::Reset();
    world->Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    world->Instantiate(*engine::Resources::LoadTemplate("Sounds/SoundManager"));
    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    // The row of foes starts under the canvas. The fail panel borrows it, and tests compare its
    // parent to see who holds it.
    row = &world->CreateObject("EnemyRow", &canvas.transform()).transform();
    GameObject& screenObj = world->Instantiate(
        *engine::Resources::LoadTemplate("UI/Screens/ResultScreen"), &canvas.transform());
    screen = screenObj.GetComponent<ResultScreen>();
    // A fatal assertion returns from the current function, which is why this helper has to return
    // void.
    ASSERT_NE(screen, nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->resultScreen = screen;
    screenObj.SetActive(false);
    world->Frame(kDt);
  }

  // A scene reload: everything but the services goes, and the scene is built again.
  void Reload() {
    // The old screen and row go with the scene and BuildScene stores new ones, so a test must not
    // keep its own copies across a reload. Preferences and the static mode survive, which is why
    // cases set or delete them by hand.
    world->LoadScene("GamePlay");
    world->Frame(kDt);
    BuildScene();
    // Cleared last, so that events from the reload itself are not counted as the screen's doing.
    scenes.clear();
    screens.clear();
    sounds.clear();
  }

  // The click goes through the UI's own lookup, and an error from it fails the test. Tests use
  // this also as proof that a button can be reached.
  void Click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(engine::UiEvents::Click(*world, "Canvas/ResultScreen/" + path, error)) << error;
  }
  bool Shown(const std::string& path) const {
    // A path that isn't found counts as hidden, and so does a panel whose own flag is on under an
    // inactive parent.
    engine::Transform* t = screen->transform().Find(path);
    return t && t->gameObject().activeInHierarchy();
  }
  std::string Label(const engine::Handle<engine::Text>& t) const { return t->text; }
  // The buttons' own flags: the unlock screen may hide the whole screen meanwhile.
  bool RewardButtonsOn() const {
    return screen->btnAds->interactable && screen->btnNo->interactable;
  }
  int Count(const std::vector<std::string>& list, const std::string& what) const {
    int n = 0;
    for (const std::string& s : list) n += s == what;
    return n;
  }

  ResultScreen* screen = nullptr;
  engine::Transform* row = nullptr;
  std::vector<std::string> screens, sounds, scenes;
};

// Levels 1 and 2 fill the bar in two steps, 3 to 5 in three. The step that fills it sets the count
// back to 0, moves the skin counter on and holds the buttons until the unlock screen has come.
TEST_F(Result, SkinProgressFillsByHalvesThenThirdsAndAwardsTheSkinAfterThreeQuarters) {
  struct Case {
    int level, stepsBefore;
    const char *from, *to;
    int stepsAfter;
    bool unlock;
  } cases[] = {
      {1, 0, "0%", "50%", 1, false},  {2, 1, "50%", "100%", 0, true}, {3, 0, "0%", "33%", 1, false},
      {4, 1, "33%", "66%", 2, false}, {5, 2, "66%", "100%", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Reload();
    Data::SetLevel(c.level);
    Data::SetProgressSkin(c.stepsBefore);
    Data::SetCurrentSkinUnlock(2);
    screen->ShowWin(false);
    EXPECT_TRUE(Shown("winObj/Card/contentAva"));
    EXPECT_EQ(Label(screen->lbProgress), c.from);
    // The screen already holds the new step count while the stored key keeps the old one. Leaving
    // before collecting therefore doesn't advance the bar.
    EXPECT_EQ(screen->progressSkin, c.stepsAfter);
    EXPECT_EQ(Data::GetCurretSkinUnlock(), c.unlock ? 3 : 2) << "the counter is stored at once";
    EXPECT_EQ(GetInt(CONFIG::KEY_PROGRESS_SKIN, -9), c.stepsBefore) << "kept until collected";
    EXPECT_EQ(RewardButtonsOn(), !c.unlock);
    // At 0.6 s the bar has finished but the unlock at 0.75 s is still ahead; the next 0.2 s go
    // past it.
    adtest::AdRigTest::Run(0.6);
    EXPECT_EQ(Label(screen->lbProgress), c.to);
    // stof stops at the percent sign, so "66%" expects a fill of 0.66 rather than two thirds.
    EXPECT_FLOAT_EQ(screen->progress->fillAmount, std::stof(c.to) / 100);
    EXPECT_EQ(Count(screens, "UNLOCK_AVA"), 0);
    adtest::AdRigTest::Run(0.2);
    EXPECT_EQ(Count(screens, "UNLOCK_AVA"), c.unlock ? 1 : 0) << "0.75 s after the win";
    EXPECT_TRUE(RewardButtonsOn());
  }
}

TEST_F(Result, ThePanelAndTheModeNoticesEndWithTheLastSkinsLevel) {
  struct Case {
    int level;
    bool panel, xmasNotice, stealthNotice;
  } cases[] = {
      {5, true, true, false},    // next level 6 opens Christmas
      {7, true, false, true},    // next level 8 opens stealth
      {11, true, true, false},   // 12 is a later Christmas unlock
      {40, true, false, false},  // the last skin's level still shows the bar
      {41, false, false, false}, {66, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Reload();
    // Reload leaves these static flags alone, so a notice raised by the previous case would carry
    // over.
    UIManager::ShowPopupXmas = UIManager::ShowStealthXmas = false;
    Data::SetLevel(c.level);
    Data::SetProgressSkin(1);
    screen->ShowWin(false);
    EXPECT_EQ(Shown("winObj/Card/contentAva"), c.panel);
    EXPECT_EQ(UIManager::ShowPopupXmas, c.xmasNotice);
    EXPECT_EQ(UIManager::ShowStealthXmas, c.stealthNotice);
    // Notices depend on the level about to be opened, not on the one just won: winning 5 announces
    // what 6 brings.
    EXPECT_EQ(screen->nextLevel, c.level + 1);
  }
}

// The click stores the level, the last level and the skin progress at once, while money and the
// scene change wait for the coins.
TEST_F(Result, CollectingTheBaseRewardAdvancesThenPaysWhenTheCoinsArrive) {
  Data::SetLevel(3);
  Data::SetPlayLevel(3);
  Data::SetProgressSkin(0);
  Data::SetMoney(10);
  screen->ShowWin(false);
  Click("winObj/Card/btnNo");
  EXPECT_EQ(Data::GetLevel(), 4);
  EXPECT_EQ(Data::GetPlayLevel(), 4);
  EXPECT_EQ(Data::GetLastLevel(), 3);
  EXPECT_EQ(Data::GetProgressSkin(), 1);
  EXPECT_FALSE(RewardButtonsOn()) << "no second collect while the coins fly";
  EXPECT_EQ(Count(sounds, "Collect_money"), 1);
  // Coins fly for 0.8 s and the pay waits 0.3 s more, so it is due at 1.1 s. The checks at 1.0 and
  // 1.2 s stand on either side of it.
  adtest::AdRigTest::Run(1.0);
  EXPECT_EQ(Data::GetMoney(), 10) << "paid only after the coins arrived and 0.3 s more";
  EXPECT_TRUE(scenes.empty());
  adtest::AdRigTest::Run(0.2);
  EXPECT_EQ(Data::GetMoney(), 10 + CONFIG::MONEY_WIN);
  EXPECT_EQ(scenes, std::vector<std::string>{"GamePlay"});
}

TEST_F(Result, PastTheLastRoomTheNextPlayLevelIsAReplayByTheBossSwitch) {
  // With bosses off, level 64 is already a replay. With bosses on, 69 still leads to room 70, and
  // 79 leads to a tenth level, which replays one of the boss rooms.
  struct Case {
    bool bossOn;
    int level;
    std::set<int> rooms;  // the play levels that may be stored
  } cases[] = {{false, 63, {}}, {true, 69, {70}}, {true, 79, {10, 20, 30, 40, 50, 60, 70}}};
  // Rooms 5 to 63 without the tens and without 58, the one just played: 52 are left.
  for (int r = 5; r <= 63; ++r)
    if (r % 10 != 0 && r != 58) cases[0].rooms.insert(r);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Reload();
    SetInt("show_boss", c.bossOn ? 1 : 0);
    Data::SetLevel(c.level);
    // The room played differs from the level here, which shows that the last level is taken from
    // the room.
    Data::SetPlayLevel(58);
    screen->ShowWin(false);
    Click("winObj/Card/btnNo");
    EXPECT_EQ(Data::GetLevel(), c.level + 1);
    EXPECT_EQ(Data::GetLastLevel(), 58);
    EXPECT_TRUE(c.rooms.count(Data::GetPlayLevel())) << Data::GetPlayLevel();
  }
}

TEST_F(Result, TheMultipliedRewardIsFiveTimesWhateverTheStripShows) {
  // With this flag the click is rewarded without waiting for a video: the level is already 5
  // before another frame runs.
  CONFIG::IS_HACK_ADS = true;
  Data::SetLevel(4);
  Data::SetPlayLevel(4);
  Data::SetMoney(0);
  screen->ShowWin(false);
  adtest::AdRigTest::Run(0.2);  // the strip's pointer is over x3 now
  auto* strip = screen->animMulti->GetComponent<Vantor::UI::MultiView>();
  ASSERT_NE(strip, nullptr);
  // Moves the strip to another entry just before the click, so a pay taken from the strip would
  // not come to five times the base.
  strip->OnChangeMulti(2);
  Click("winObj/Card/btnAds");
  EXPECT_EQ(Data::GetLevel(), 5);
  adtest::AdRigTest::Run(1.2);
  EXPECT_EQ(Data::GetMoney(), 5 * CONFIG::MONEY_WIN);
  EXPECT_EQ(scenes, std::vector<std::string>{"GamePlay"});
}

TEST_F(Result, AFailedVideoLeavesEverythingAsItWas) {
  // Set before the ads start, so that the rewarded service is ready but has no video to offer.
  engine::ServiceConfig::Get().Set("ads.fill", "0");
  StartAds();
  ASSERT_TRUE(rewarded->isInit());

  Data::SetLevel(4);
  Data::SetPlayLevel(4);
  Data::SetMoney(7);
  screen->ShowWin(false);
  Click("winObj/Card/btnAds");
  EXPECT_TRUE(RewardButtonsOn()) << "the base reward can still be taken";
  EXPECT_EQ(Data::GetLevel(), 4);
  EXPECT_EQ(Count(logs, "==> show reward:False"), 1);
  // 1.5 s is longer than the 1.1 s a collected reward needs, so a late payment would show here.
  adtest::AdRigTest::Run(1.5);
  EXPECT_EQ(Data::GetMoney(), 7);
  EXPECT_TRUE(scenes.empty());

  // The same failed video on the fail panel: the panel stays open, keeps the row of foes and
  // doesn't return to play.
  Reload();
  UIManager::Instance()->ShowFailScreen();
  screen->GetInfoListEnemy(*row);
  EXPECT_EQ(row->parent(), &screen->failObj->transform()) << "the fail panel shows the foes";
  Click("failObj/Card/btnRevive");
  EXPECT_TRUE(Shown("failObj"));
  EXPECT_EQ(row->parent(), &screen->failObj->transform());
  EXPECT_EQ(Count(screens, "GAME"), 0);
}

TEST_F(Result, AWatchedReviveReturnsToPlayAndGivesTheRowBack) {
  CONFIG::IS_HACK_ADS = true;
  // Read before the screen takes the row, as this is the parent it has to be given back to.
  engine::Transform* rowParent = row->parent();
  UIManager::Instance()->ShowFailScreen();
  screen->GetInfoListEnemy(*row);
  adtest::AdRigTest::Run(1.0);
  Click("failObj/Card/btnRevive");
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(row->parent(), rowParent);
  EXPECT_EQ(screens.back(), "GAME");
  // Six seconds after the panel opened, a count still running would have reached the loss panel.
  adtest::AdRigTest::Run(5.0);
  EXPECT_FALSE(Shown("loseObj")) << "the revive stopped the count-down";
}

TEST_F(Result, TheFailCountDownTicksFiveSecondsThenShowsTheLoss) {
  UIManager::Instance()->ShowFailScreen();
  engine::Text* number = screen->lbCount.Get();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "5");
  // Four steps have passed, so 5 has become 1. The first tick sounds as the panel opens, which
  // makes five by now.
  adtest::AdRigTest::Run(4.05);
  EXPECT_EQ(number->text, "1");
  EXPECT_TRUE(Shown("failObj"));
  EXPECT_EQ(Count(sounds, "Clock"), 5);
  // A video on screen freezes the clock, and the count with it.
  world->SetTimeScale(0);
  // These two seconds must not count. With the 1.0 s that follows, game time reaches 5.05 s, just
  // past the end of the count.
  adtest::AdRigTest::Run(2.0);
  EXPECT_TRUE(Shown("failObj"));
  world->SetTimeScale(1);
  adtest::AdRigTest::Run(1.0);
  EXPECT_FALSE(Shown("failObj"));
  EXPECT_TRUE(Shown("loseObj"));
  Click("loseObj/Card/btnRetry");
  // The scene change is reported in the frame after the click.
  world->Frame(kDt);
  EXPECT_EQ(scenes, std::vector<std::string>{"GamePlay"});
}

TEST_F(Result, NoThanksSkipsTheCountDown) {
  UIManager::Instance()->ShowFailScreen();
  Click("failObj/Card/btnSkip");
  EXPECT_TRUE(Shown("loseObj"));
  adtest::AdRigTest::Run(6.0);
  EXPECT_TRUE(Shown("loseObj"));
  // The one tick is from the opening of the panel; a second would mean that the count went on
  // after the skip.
  EXPECT_EQ(Count(sounds, "Clock"), 1);
}

TEST_F(Result, EveryButtonIsOnScreenAndUncoveredOnPhoneShapes) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The size is set before the scene is built again, so the canvas is laid out for this shape
    // from its first frame.
    engine::Input::SetScreenSize(w, h);
    Reload();
    UIManager::Instance()->ShowFailScreen();
    Click("failObj/Card/btnSkip");
    Click("loseObj/Card/btnRetry");
    // The retry has asked for a scene change, so the win panel is tried on a newly built screen.
    Reload();
    Data::SetLevel(3);
    Data::SetProgressSkin(0);
    screen->ShowWin(false);
    Click("winObj/Card/btnNo");
    EXPECT_EQ(Data::GetLevel(), 4);
    Reload();
    screen->ShowEndTutorial();
    Click("endTutObj/Card/btnNext");
  }
  // The size is shared input state, so it is put back for the tests that follow.
  engine::Input::SetScreenSize(540, 960);
}

// Here the campaign level stays as it is. A stealth room pays 110 until it is marked passed with
// -1, then 90; stored hearts alone don't count as passed.
TEST_F(Result, DuelsAndStealthRoomsPayTheirFixedAmountsAndReturnToTheCampaign) {
  struct Case {
    const char* what;
    GAME_MODE mode;
    bool win;
    int stealthMark;  // stored before; 0: no key
    int pay;
    const char* button;
  } cases[] = {
      {"duel lost", GAME_MODE::PVP, false, 0, 20, "failPvpObj/Card/btnCollect"},
      {"duel won", GAME_MODE::PVP, true, 0, 120, "winPvpObj/Card/btnCollect"},
      {"stealth first win", GAME_MODE::STEALTH, true, 0, 110, "winPvpObj/Card/btnCollect"},
      {"stealth, hearts stored", GAME_MODE::STEALTH, true, 2, 110, "winPvpObj/Card/btnCollect"},
      {"stealth again", GAME_MODE::STEALTH, true, -1, 90, "winPvpObj/Card/btnCollect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reload();
    UIManager::GameMode = c.mode;
    Data::SetLevel(9);
    Data::SetMoney(100);
    Data::SetLevelPlayStealth(3);
    engine::Prefs::DeleteKey("Stealth_Star_3");
    // Zero leaves the key absent, which is how a room never played looks.
    if (c.stealthMark) SetInt("Stealth_Star_3", c.stealthMark);
    if (c.win) {
      screen->ShowWin(false);
    } else {
      screen->ShowFail();
    }
    if (c.mode == GAME_MODE::STEALTH) {
      // The mark changes before the player collects, so the amount has to be settled from the old
      // mark: a first win still pays 110 although -1 is stored by now.
      EXPECT_EQ(GetInt("Stealth_Star_3", 0), -1) << "marked passed as soon as it shows";
      EXPECT_EQ(Label(screen->lbWinMoney), "<sprite=0>" + std::to_string(c.pay));
    }
    Click(c.button);
    adtest::AdRigTest::Run(1.2);
    EXPECT_EQ(Data::GetMoney(), 100 + c.pay);
    EXPECT_EQ(Data::GetLevel(), 9);
    // The mode is static, so without this the reloaded scene would start in the duel or stealth
    // mode again.
    EXPECT_EQ(UIManager::GameMode, GAME_MODE::NORMAL);
    EXPECT_EQ(scenes, std::vector<std::string>{"GamePlay"});
  }
}

TEST_F(Result, LevelCaptionsFollowTheMode) {
  struct Case {
    GAME_MODE mode;
    const char* caption;
  } cases[] = {{GAME_MODE::NORMAL, "LEVEL 7"},
               {GAME_MODE::STEALTH, "LEVEL 3"},
               {GAME_MODE::SPECIAL, "LEVEL 12"},
               {GAME_MODE::PVP, "LEVEL 1"}};  // left as the scene has it
  Data::SetLevel(7);
  Data::SetLevelPlayStealth(3);
  Data::SetLevelPlayXmas(12);
  for (const Case& c : cases) {
    // The mode is set before the rebuild and survives it, so the new screen sees it from the
    // start.
    UIManager::GameMode = c.mode;
    Reload();
    screen->ShowLose();
    for (const auto& label : screen->lbLevel) EXPECT_EQ(label->text, c.caption);
  }
}

TEST_F(Result, TheEndOfATutorialMarksItsRoomDone) {
  // Play level 3 goes with the second tutorial, both in the caption and in the key stored on the
  // click.
  Data::SetPlayLevel(3);
  UIManager::Instance()->ShowEndTutorial();
  EXPECT_EQ(Label(screen->lbTutorial), "TUTORIAL 2");
  EXPECT_EQ(Count(sounds, "Win"), 1);
  Click("endTutObj/Card/btnNext");
  EXPECT_EQ(GetInt("TUT_ROOM_2", 0), 1);
  world->Frame(kDt);
  EXPECT_EQ(scenes, std::vector<std::string>{"GamePlay"});
}

TEST_F(Result, ChristmasStarsFillTheBarAndTenAwardTheEpicSkin) {
  // The bar starts at the sum of the stored stars and ends with the new ones added, at most 10: 3
  // + 3 + 2 is 8, and three more stop at 10 instead of 11.
  struct Case {
    std::vector<std::pair<int, int>> stored;  // level, stars
    int level, stars;
    const char *from, *to;
    bool epic;
  } cases[] = {
      {{{1, 3}, {2, 3}, {3, 2}}, 5, 3, "8/10", "10/10", true},
      {{{1, 2}}, 2, 1, "2/10", "3/10", false},
      {{{1, 2}, {2, 1}}, 2, 3, "3/10", "5/10", false},  // a replay replaces the level's stars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Reload();
    // Stored stars survive the reload and would be added to the next case's sum.
    for (int l = 1; l <= CONFIG::TOTAL_LEVEL_XMAS; ++l)
      engine::Prefs::DeleteKey(Data::NumberedKey(CONFIG::KEY_XMAS_STAR_PREFIX, l));
    for (auto [level, stars] : c.stored)
      SetInt(Data::NumberedKey(CONFIG::KEY_XMAS_STAR_PREFIX, level), stars);
    Data::SetLevelPlayXmas(c.level);
    UIManager::GameMode = GAME_MODE::SPECIAL;
    screen->ShowWinXmas(c.stars);
    int starsShown = 0;
    for (const auto& star : screen->stars) starsShown += star->activeInHierarchy();
    EXPECT_EQ(starsShown, c.stars);
    EXPECT_EQ(Label(screen->lbXmasProgress), c.from);
    EXPECT_FALSE(screen->btnContinue->interactable);
    adtest::AdRigTest::Run(0.55);
    EXPECT_EQ(Label(screen->lbXmasProgress), c.to);
    // Continue stays off while the bar fills. When the epic skin is won it stays off longer, until
    // the unlock screen has been shown.
    EXPECT_EQ(screen->btnContinue->interactable, !c.epic);
    adtest::AdRigTest::Run(0.8);
    EXPECT_EQ(Count(screens, "UNLOCK_AVA"), c.epic ? 1 : 0);
    EXPECT_TRUE(screen->btnContinue->interactable);
  }
}

}  // namespace

// Calls the picker directly with 17 as the room just played, over many seeds. A pick must lie in
// the allowed set, and the picks together must cover more than three quarters of it.
TEST(ReplayRoom, AfterTheCampaignRandomRoomsFollowTheBossSwitch) {
  struct Case {
    const char* what;
    int next;
    bool bossOn;
    std::set<int> allowed;
  } cases[] = {{"bosses off", 64, false, {}},
               {"bosses off, a tenth level", 90, false, {}},
               {"bosses on", 73, true, {}},
               {"bosses on, a tenth level", 80, true, {}}};
  for (Case& c : cases) {
    // A tenth level with bosses on allows the seven tens up to 70. Otherwise it is rooms 5 to 70,
    // or 5 to 63 without the tens when bosses are off, and never 17. With bosses off a tenth level
    // gets no special treatment.
    for (int r = 5; r <= 70; ++r) {
      const bool boss = r % 10 == 0;
      if (c.bossOn && c.next % 10 == 0) {
        if (boss) c.allowed.insert(r);
      } else if (r <= (c.bossOn ? 70 : 63) && r != 17 && (c.bossOn || !boss)) {
        c.allowed.insert(r);
      }
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      // Seeding for each pick lets a failing room be reproduced from its seed alone.
      engine::Random::Seed(seed);
      const int room = ResultScreen::PickReplayRoom(c.next, c.bossOn, 17);
      EXPECT_TRUE(c.allowed.count(room)) << room;
      seen.insert(room);
    }
    // Integer division rounds the bound down: 52 rooms need at least 40 different picks, and the
    // seven boss rooms at least 6.
    EXPECT_GT(seen.size(), c.allowed.size() * 3 / 4) << "the picks spread over the rooms";
  }
}
