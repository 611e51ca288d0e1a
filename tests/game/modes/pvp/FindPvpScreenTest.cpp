// The matchmaking screen on the shipped play scene in duel mode: what Find spends and shows,
// and Back.
#include <gtest/gtest.h>

#include "controller/hero/PlayerController.h"
#include "foundation/CONFIG.h"
#include "modes/pvp/FindPvpScreen.h"
#include "modes/pvp/PvpMachine.h"
#include "physics/PhysicsSettings.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "ui/Canvas.h"
#include "ui/GAME_MODE.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "../../ui/ShippedUi.h"

namespace pvptest {
namespace {

using Vantor::UI::FindPvpScreen;
using Vantor::UI::GAME_MODE;
using Vantor::UI::SCREEN_CODE;
using Vantor::UI::UIManager;

// Loads the real play scene in duel mode. The mode and the stored preferences outlive the world,
// so they are set before a test and put back after it.
class FindScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    testsupport::UseShippedUi(world);
    engine::PhysicsSettings::LoadFromContent();
    world.SetBuildScenes({"Boot", "GamePlay"});
    // Set before any scene loads, because the play scene builds the duel room only in this mode.
    UIManager::GameMode = GAME_MODE::PVP;
  }
  void TearDown() override {
    UIManager::GameMode = GAME_MODE::NORMAL;
    engine::Prefs::DeleteAll();
  }
  FindPvpScreen& Open() {
    EXPECT_TRUE(world.LoadSceneNow("GamePlay"));
    Run(0.1);
    FindPvpScreen* find = FindPvpScreen::Instance.Get();
    EXPECT_NE(find, nullptr);
    return *find;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that falls just short of a whole
    // number does not lose one: 0.95 s gives 57 frames.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.Frame(1.0 / 60);
  }
  // -100 is no possible count, so a duel that was never stored cannot pass for a real number.
  static int Duels() { return engine::Prefs::GetInt(Vantor::CONFIG::KEY_NUMB_PVP, -100); }

  engine::World world;
};

TEST_F(FindScreen, FindSpendsOneDuel) {
  struct Case {
    int before;  // -1: never stored, the default 3 applies
    int after;
  } cases[] = {{-1, 2}, {3, 2}, {1, 0} /* a duel paid by a video: 0 + 1 */};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Each row starts from empty preferences, so the count stored by the row before does not leak
    // in.
    engine::Prefs::DeleteAll();
    // Skipped for -1, so the screen has to fall back on its default: 3 - 1 = 2.
    if (c.before >= 0) engine::Prefs::SetInt(Vantor::CONFIG::KEY_NUMB_PVP, c.before);
    FindPvpScreen& find = Open();
    find.ClickFind();
    EXPECT_EQ(Duels(), c.after);
  }
}

TEST_F(FindScreen, TheSearchLabelCountsWholeSecondsFromZero) {
  FindPvpScreen& find = Open();
  find.ClickFind();
  ASSERT_TRUE(find.lbTime);
  EXPECT_EQ(find.lbTime->text, "00:00") << "at the press";
  EXPECT_FALSE(find.contentFind->activeSelf());
  EXPECT_TRUE(find.contentTime->activeSelf());
  // 57 frames, just under a second, leave the label at zero. The 6 frames run next bring the total
  // to 1.05 s, and the label moves on to 1.
  Run(0.95);
  EXPECT_EQ(find.lbTime->text, "00:00");
  Run(0.1);
  EXPECT_EQ(find.lbTime->text, "00:01");
}

TEST_F(FindScreen, RevealsTheBotsAvatarsThenStartsTheDuel) {
  FindPvpScreen& find = Open();
  Vantor::PvpMachine* machine = Vantor::PvpMachine::Instance();
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->CountBot(), 2) << "the duel room's bots registered";
  find.ClickFind();
  for (int bot : {0, 1}) {
    // The second and third avatars belong to bots 0 and 1. Their sprites are already set at the
    // press, while the opponents' panels are still hidden.
    engine::Image* ava = (bot == 0 ? find.ava2 : find.ava3).Get();
    ASSERT_NE(ava, nullptr);
    EXPECT_EQ(ava->sprite, engine::Resources::Load<engine::Sprite>(
                               FindPvpScreen::AvatarPath(machine->GetSkinId(bot))));
  }
  EXPECT_FALSE(find.bot1->activeSelf());
  EXPECT_FALSE(find.bot2->activeSelf());
  UIManager* ui = UIManager::Instance();
  bool bothShown = false;
  // Ends when the screen closes itself, or after five seconds. The panels are read before each
  // frame, so bothShown ends up with their state just before the last frame.
  for (int i = 0; i < 5 * 60 && find.gameObject().activeSelf(); ++i) {
    bothShown = find.bot1->activeSelf() && find.bot2->activeSelf();
    world.Frame(1.0 / 60);
  }
  EXPECT_TRUE(bothShown) << "both opponents were shown before the duel began";
  EXPECT_FALSE(find.gameObject().activeSelf());
  EXPECT_EQ(ui->CurrentScreen(), SCREEN_CODE::GAME);
}

TEST_F(FindScreen, TheDuelRoomsFightersWearABarAndANameOverThem) {
  Open();
  const auto fighters = world.FindObjectsOfType<Vantor::Controller::PlayerController>();
  ASSERT_EQ(fighters.size(), 3u) << "the hero and two bots";
  int bots = 0;
  for (const auto* f : fighters) {
    // Bots are named by their parent, since the fighter object itself is called "Player" in each
    // rig; "?" stands for one without a parent.
    SCOPED_TRACE(f->transform().parent() ? f->transform().parent()->gameObject().name : "?");
    bots += f->isBot ? 1 : 0;
    EXPECT_EQ(f->hp, 3);
    ASSERT_TRUE(f->imgHp);
    ASSERT_TRUE(f->lbName);
    const auto* bar = f->imgHp->gameObject().GetComponentInParent<engine::Canvas>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->worldSpace());
    EXPECT_EQ(f->imgHp->fillAmount, 1);
    EXPECT_EQ(f->imgHp->transform().parent(), &bar->transform()) << "defeat hides the bar's parent";
    EXPECT_TRUE(f->lbName->GetComponent<engine::Canvas>()->worldSpace());
  }
  EXPECT_EQ(bots, 2);
  // The bots are PlayerControllers too, yet the shared Instance must remain the hero.
  EXPECT_EQ(Vantor::Controller::PlayerController::Instance->isBot, false);
}

// Fractions are cut off, not rounded, so 59.9 still reads 00:59. 61 splits into one minute and one
// second, and a negative time is held at zero.
TEST(FindScreenText, MinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},     {0.99f, "00:00"}, {1, "00:01"},   {9.5f, "00:09"},
               {10, "00:10"},    {59.9f, "00:59"}, {61, "01:01"},  {-2, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(FindPvpScreen::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(FindScreen, BackReturnsToTheCampaignSpendingNothing) {
  engine::Prefs::SetInt(Vantor::CONFIG::KEY_NUMB_PVP, 3);
  FindPvpScreen& find = Open();
  find.ClickBack();
  // Two seconds give the play scene time to load again in the campaign.
  Run(2);
  EXPECT_EQ(UIManager::GameMode, GAME_MODE::NORMAL);
  EXPECT_EQ(Duels(), 3);
  // Fetched only after the reload, so that it is the UI of the scene that came back.
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->CurrentScreen(), SCREEN_CODE::HOME) << "the play scene came back in the campaign";
}

}  // namespace
}  // namespace pvptest
