// The shipped Christmas level select: rows open with campaign progress, stars and the replay
// video, the star bar towards the next reward, and the scroll position kept across rooms.
#include <gtest/gtest.h>

#include <string>

#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/xmas/ItemLevelView.h"
#include "modes/xmas/SelectLevelScreen.h"
#include "prefs/Prefs.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"
#include "../../ui/ShippedUi.h"
#include "ui/Text.h"

namespace {

using Vantor::Data;
using Vantor::UI::ItemLevelView;
using Vantor::UI::SelectLevelScreen;

// Gives each test a new world holding the shipped game data and the real screen template, with the
// stored preferences wiped before and after so no level or star count passes between tests.
class XmasSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseShippedUi(world);
    engine::Prefs::DeleteAll();
    world.Instantiate(*engine::Resources::LoadTemplate("Config/GameData"));
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = world.Instantiate(
        *engine::Resources::LoadTemplate("UI/Screens/SelectLevelScreen"), &canvas.transform());
    // The screen starts hidden, so it is each test's own Show() call that opens it and fills the
    // rows.
    o.SetActive(false);
    screen = o.GetComponent<SelectLevelScreen>();
    ASSERT_NE(screen, nullptr);
    world.Frame(1.0 / 60);
  }
  void TearDown() override {
    engine::Prefs::DeleteAll();
    // verticalPos is static and outlives the world, so a position saved by one test would
    // otherwise be restored in the next.
    SelectLevelScreen::verticalPos = 1;
  }

  static void Stars(int level, int n) {
    engine::Prefs::SetInt(Data::NumberedKey(Vantor::CONFIG::KEY_XMAS_STAR_PREFIX, level), n);
  }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

  engine::World world;
  SelectLevelScreen* screen = nullptr;
};

TEST_F(XmasSelect, RowsOpenWithProgressAndOfferPlayOrAReplayByTheirStars) {
  const auto& unlock = Vantor::GameData::LevelUnlockXmas();
  ASSERT_EQ(unlock.size(), 20u);
  // The step between rows 5 and 6 must be strict: with equal thresholds, setting the level to
  // unlock[4] would open row 6 as well.
  ASSERT_LT(unlock[4], unlock[5]);
  Data::SetLevel(unlock[4]);  // rows 1-5 open, row 6 waits for the next step
  Stars(1, 2);
  Stars(6, 3);  // stars on a row still closed show nothing
  screen->Show();
  ASSERT_EQ(screen->listLevel.size(), 20u);
  // Row 1 has two stars, so it offers the replay video instead of play; rows 2 and 5 are open
  // without stars and offer play. The play, ads and stars columns count only for open rows.
  struct Case {
    int row;
    bool open, play, ads;
    int stars;
  } cases[] = {{1, true, false, true, 2}, {2, true, true, false, 0}, {5, true, true, false, 0},
               {6, false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    ItemLevelView& row = *screen->listLevel[c.row - 1];
    EXPECT_EQ(row.level, c.row);
    EXPECT_EQ(row.lbLevel->text, "Lvl " + std::to_string(c.row));
    EXPECT_EQ(row.lbReach->text, "Reach\nLv " + std::to_string(unlock[c.row - 1]));
    EXPECT_EQ(Shown(row.openObj), c.open);
    EXPECT_EQ(Shown(row.closeObj), !c.open);
    if (!c.open) continue;
    EXPECT_EQ(Shown(row.btnPlay), c.play);
    EXPECT_EQ(Shown(row.btnAds), c.ads);
    int lit = 0;
    for (const auto& star : row.stars) lit += Shown(star);
    EXPECT_EQ(lit, c.stars);
  }
  EXPECT_EQ(Data::GetClickXmas(), 0) << "opening the list clears the new-mode badge";
}

TEST_F(XmasSelect, TheBarShowsTheStarsTowardsTheNextTen) {
  Data::SetLevel(60);
  // Seven levels of three stars and one of two make 23; two full tens are dropped, leaving 3 of 10
  // and a fill of 0.3.
  for (int level = 1; level <= 7; ++level) Stars(level, 3);
  Stars(8, 2);  // 23 in all
  screen->Show();
  EXPECT_EQ(screen->lbStar->text, "3/10");
  EXPECT_FLOAT_EQ(screen->progress->fillAmount, 0.3f);
}

TEST_F(XmasSelect, TheScrollPositionIsKeptForTheNextShow) {
  Data::SetLevel(60);
  screen->Show();
  world.Frame(1.0 / 60);
  screen->scroll->SetVerticalNormalizedPosition(0.25f);
  // Read back instead of assuming 0.25, so the later comparisons hold even if the scroll rect
  // adjusts the request.
  const float there = screen->scroll->verticalNormalizedPosition();
  screen->OnSelectLevel();
  EXPECT_FLOAT_EQ(SelectLevelScreen::verticalPos, there);
  screen->ClickBtnBack();
  EXPECT_FALSE(screen->gameObject().activeSelf());
  // Moves the list away from the saved place, so the last check passes only if Show() restores it.
  screen->scroll->SetVerticalNormalizedPosition(1);
  screen->Show();
  EXPECT_FLOAT_EQ(screen->scroll->verticalNormalizedPosition(), there);
}

}  // namespace
