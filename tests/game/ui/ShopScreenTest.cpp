/*
 * Tests the shop screen in process on the ShopRig scene: wardrobe storage, tabs and tiles, the
 * random draw, buying with money, equipping, and earning a skin by video. Tests set level,
 * wardrobe, worn skin or money through Data, then open the shop or call ChangeTab so the tiles are
 * rebuilt from those values, and finally read tiles, buttons, Data and trace events. Time moves
 * only when a test runs frames, so a draw or a tile's arming delay has to be stepped through. Data
 * changed while the shop is open is followed by another ChangeTab before the tiles or buttons are
 * checked.
 */
#include <algorithm>

#include "ShopRig.h"
#include "anim/Animator.h"
#include "foundation/CONFIG.h"
#include "services/ServiceConfig.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace shoptest {
namespace {

using Vantor::Data;

class ShopScreenTest : public ShopRig {
 protected:
  // Runs a started draw to its end, noting each candidate tile that takes the highlight
  // frame, in order, and the seconds it took.
  std::vector<int> WatchDraw(double& seconds) {
    // The draw must already be running when this is called; otherwise the loop ends at once and
    // the list is empty.
    std::vector<int> steps;
    engine::Transform* frame = shop->imgSelect.Get();
    // The last step's frame is hidden in the frame it moves, so moves are what is counted.
    frame->SetParent(&shop->transform(), false);
    // Starting from the shop's own transform makes the first move count even if an earlier draw
    // left the frame on the same tile.
    engine::Transform* last = frame->parent();
    seconds = 0;
    // The five second limit ends the loop if a draw never finishes, so the test fails on its
    // checks instead of hanging.
    while (shop->IsUnlocking() && seconds < 5) {
      world->Frame(adtest::kFrame);
      seconds += adtest::kFrame;
      if (frame->parent() != last) {
        last = frame->parent();
        // The frame may sit deeper inside a tile, so the tile is looked up through the parents.
        steps.push_back(last->gameObject().GetComponentInParent<ItemShopView>()->GetSkinId());
      }
    }
    return steps;
  }
};

// An empty handle counts as not shown, so a missing object and a hidden one give the same answer.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
bool Shown(const engine::Handle<engine::Button>& b) { return b && b->gameObject().activeSelf(); }

TEST_F(ShopScreenTest, AFreshInstallOwnsSkinOneAndWearsIt) {
  EXPECT_EQ(Data::GetWardrobe(), "1");
  EXPECT_EQ(ShopScreen::ReadWardrobe(), std::vector<int>{1});
  EXPECT_EQ(Data::GetSkinPlayer(), 1);
  OpenShop();
  ASSERT_TRUE(Tile(1));
  EXPECT_TRUE(Tile(1)->IsOwner());
  EXPECT_EQ(SelectedIds(), std::vector<int>{1});
}

TEST_F(ShopScreenTest, TheWardrobeReadsEveryIdInOrderAndSkipsBrokenPieces) {
  struct Case {
    const char* stored;
    std::vector<int> ids;
  } cases[] = {{"1", {1}}, {"1,4,4", {1, 4, 4}}, {"1,x,3", {1, 3}}, {"1,,3", {1, 3}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Data::SetWardrobe(c.stored);
    EXPECT_EQ(ShopScreen::ReadWardrobe(), c.ids);
  }
  // The last case left an empty wardrobe behind, so a known start is stored before appending.
  Data::SetWardrobe("1");
  ShopScreen::AddToWardrobe(4);
  ShopScreen::AddToWardrobe(4);
  EXPECT_EQ(Data::GetWardrobe(), "1,4,4") << "appending never checks for a duplicate";
}

TEST_F(ShopScreenTest, ATabBuildsTilesOfItsTypeOnlyAndSelectsTheEquippedSkin) {
  Data::SetLevel(12);
  Data::SetWardrobe("1,5");
  Data::SetSkinPlayer(5);
  OpenShop();
  EXPECT_EQ(TileIds(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10, 11}));
  EXPECT_TRUE(SelectedIds().empty()) << "the equipped skin is rare";
  // No common tile can be selected while a rare skin is worn, so the group has to accept having no
  // toggle on. The rare tab below selects tile 5 and the permission goes away again.
  EXPECT_TRUE(shop->group->allowSwitchOff);

  shop->toggleRare->SetIsOn(true);
  EXPECT_EQ(shop->currentTab, Vantor::SKIN_TYPE::RARE);
  EXPECT_EQ(TileIds(), (std::vector<int>{5, 9, 12, 13, 14}));
  // The common tab made nine tiles and the rare tab needs five, so four stay in the list but
  // hidden. TileIds skips those.
  EXPECT_EQ(shop->listItem.size(), 9u) << "tiles are reused across tabs";
  EXPECT_EQ(SelectedIds(), std::vector<int>{5});
  EXPECT_TRUE(Shown(Tile(5)->bgSelect));
  EXPECT_FALSE(shop->group->allowSwitchOff);
  EXPECT_FALSE(Shown(shop->btnUnlockByMoney)) << "skin 9 (level 23) is locked, 5 owned: none";

  // Closing and reopening while a tab other than common is on leaves it as it was.
  shop->gameObject().SetActive(false);
  shop->gameObject().SetActive(true);
  EXPECT_EQ(TileIds(), (std::vector<int>{5, 9, 12, 13, 14}));

  shop->toggleEpic->SetIsOn(true);
  EXPECT_EQ(TileIds(), (std::vector<int>{15, 16, 17, 18}));
  EXPECT_FALSE(Shown(shop->btnUnlockByMoney));
  EXPECT_FALSE(Shown(shop->btnUnlockByAds));
  EXPECT_TRUE(Shown(shop->noteEpic));

  shop->toggleCommon->SetIsOn(true);
  EXPECT_EQ(TileIds().size(), 9u);
  EXPECT_FALSE(Shown(shop->noteEpic));
}

// A skin is reachable only when the level is above its own: skin 2 asks for 2, so level 1 fails
// and level 3 passes. At level 12 with skins 1 to 4 owned, the next common skin asks for 14 and
// both buttons hide.
TEST_F(ShopScreenTest, UnlockButtonsShowOnlyWithAReachableUnownedSkin) {
  struct Case {
    int level;
    const char* wardrobe;
    bool shown;
  } cases[] = {{1, "1", false},  // skin 2 needs a level above 2
               {3, "1", true},
               {3, "1,2", false},
               {12, "1,2,3,4", false},
               {15, "1,2,3,4", true}};  // skin 6 (14) is reachable from 15
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.wardrobe);
    Data::SetLevel(c.level);
    Data::SetWardrobe(c.wardrobe);
    // Rebuilds the open tab, so the new level and wardrobe take effect without closing the shop.
    shop->ChangeTab(shop->toggleCommon.Get());
    EXPECT_EQ(Shown(shop->btnUnlockByMoney), c.shown);
    EXPECT_EQ(Shown(shop->btnUnlockByAds), c.shown);
  }
}

TEST_F(ShopScreenTest, TileSetUpFollowsOwnershipLevelAndRarity) {
  struct Case {
    int skin;
    bool owner;
    const char* sprite;
    bool interactable, levelLock, adBadge, secret;
    const char* levelText;
  } cases[] = {
      {1, true, "Img/IconSkin/Char_1", true, false, false, false, nullptr},
      {3, false, "Img/IconSkin/Char_3", true, false, true, false, nullptr},            // 5 < 14
      {6, false, "Img/IconSkin/Char_6_LOCKED", false, true, false, true, "LEVEL 14"},  // 14
      {7, false, "Img/IconSkin/Char_7_LOCKED", false, true, false, true, "LEVEL 17"},
      {15, false, "Img/IconSkin/Char_15_LOCKED", false, false, false, true, nullptr},  // epic
      {16, true, "Img/IconSkin/Char_16", true, false, false, false, nullptr},
  };
  // Level 14 sits exactly on skin 6's requirement, which proves that reaching the number is not
  // enough: the tile is still locked.
  Data::SetLevel(14);
  Data::SetWardrobe("1,16");
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // Epic tiles are not on the common tab. The epic cases come last, so one switch is enough, and
    // the wait lets the new tiles arm before IsSetUp is checked.
    if (c.skin >= 15 && !shop->toggleEpic->isOn) {
      shop->toggleEpic->SetIsOn(true);
      Run(0.25);
    }
    ItemShopView* t = Tile(c.skin);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->IsOwner(), c.owner);
    EXPECT_EQ(t->ava->sprite->name(), c.sprite);
    EXPECT_EQ(t->toggle->interactable, c.interactable);
    EXPECT_EQ(Shown(t->contentLevelUnlock), c.levelLock);
    EXPECT_EQ(Shown(t->contentAdsUnlock), c.adBadge);
    EXPECT_EQ(Shown(t->iconSecret), c.secret);
    if (c.levelText) {
      EXPECT_EQ(t->lbLevelUnlock->text, c.levelText);
    }
    if (c.adBadge) {
      EXPECT_EQ(t->lbNumbAds->text, "0/1");
    }
    EXPECT_TRUE(t->IsSetUp());
  }
  // Taps are armed only 0.2 s of game time after a set-up.
  shop->ChangeTab(shop->toggleEpic.Get());
  EXPECT_FALSE(Tile(16)->IsSetUp());
  // 0.15 s is still short of the 0.2 s delay; the further 0.1 s brings the total to 0.25 s and
  // passes it.
  Run(0.15);
  EXPECT_FALSE(Tile(16)->IsSetUp());
  Run(0.1);
  EXPECT_TRUE(Tile(16)->IsSetUp());
}

TEST_F(ShopScreenTest, ASingleCandidateIsDrawnInOneStep) {
  Data::SetLevel(12);
  // At level 12 the reachable common skins are 1 to 4, so owning three of them leaves skin 4 as
  // the sole candidate.
  Data::SetWardrobe("1,2,3");
  OpenShop();
  shop->UnlockRandom();
  EXPECT_FALSE(shop->btnUnlockByMoney->interactable);
  double seconds = 0;
  std::vector<int> steps = WatchDraw(seconds);
  EXPECT_EQ(steps, std::vector<int>{4});
  // Time is counted in whole frames, so the measured step may differ from the constant by about a
  // frame.
  EXPECT_NEAR(seconds, ShopScreen::kRandomStepSeconds, 1.5 * adtest::kFrame);
  EXPECT_EQ(Data::GetWardrobe(), "1,2,3,4");
  EXPECT_EQ(Data::GetSkinPlayer(), 4);
  EXPECT_EQ(SelectedIds(), std::vector<int>{4});
  EXPECT_TRUE(Tile(4)->IsOwner());
  EXPECT_FALSE(shop->imgSelect->gameObject().activeSelf());
  EXPECT_FALSE(Shown(shop->btnUnlockByMoney)) << "nothing is left to draw on this tab";
}

TEST_F(ShopScreenTest, FourCandidatesCycleTwentyToTwentyThreeStepsAndStopBeforeTheWinner) {
  const std::vector<int> candidates{7, 8, 10, 11};
  std::vector<int> winners;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Data::SetLevel(30);
    Data::SetWardrobe("1,2,3,4,6");
    Data::SetSkinPlayer(1);
    OpenShop();
    engine::Random::Seed(seed);
    // Takes the number the shop is about to draw, then seeds again so UnlockRandom gets the same
    // one. The expected winner and step count both follow from r.
    const int r = engine::Random::RangeInt(0, 3);
    engine::Random::Seed(seed);
    shop->UnlockRandom();
    double seconds = 0;
    std::vector<int> steps = WatchDraw(seconds);
    // With r = 2 the frame makes 22 steps. The last has index 21, and 21 % 4 = 1 is skin 8, while
    // the winner is candidates[2], skin 10.
    ASSERT_EQ(int(steps.size()), 20 + r);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], candidates[i % 4]) << i;
    EXPECT_EQ(steps.back(), candidates[(r + 3) % 4]) << "the frame stops one tile before";
    const int winner = candidates[r];
    winners.push_back(winner);
    EXPECT_EQ(Data::GetWardrobe(), "1,2,3,4,6," + std::to_string(winner));
    EXPECT_EQ(Data::GetSkinPlayer(), winner);
    EXPECT_EQ(SelectedIds(), std::vector<int>{winner});
    EXPECT_TRUE(shop->btnUnlockByMoney->interactable);
    EXPECT_TRUE(Shown(shop->btnUnlockByMoney)) << "three are left";
    // Closing the shop lets the next round open it afresh with the wardrobe and level put back.
    shop->gameObject().SetActive(false);
  }
  std::sort(winners.begin(), winners.end());
  // std::unique drops only neighbouring repeats, hence the sort before it. What remains is the
  // number of different winners.
  EXPECT_GT(std::unique(winners.begin(), winners.end()) - winners.begin(), 1)
      << "the seeds reach different winners";
}

// The amounts sit on both sides of the price: 250 buys and leaves 0, 249 is one short, and 400
// leaves 150.
TEST_F(ShopScreenTest, BuyingTakesExactlyTheSkinPriceOrNotifiesAndChangesNothing) {
  struct Case {
    int money;
    bool buys;
  } cases[] = {{250, true}, {249, false}, {0, false}, {400, true}};
  Data::SetLevel(12);
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Data::SetWardrobe("1,2,3");
    Data::SetMoney(c.money);
    shop->ChangeTab(shop->toggleCommon.Get());
    events.clear();
    shop->ClickUnlockbyMoney();
    EXPECT_EQ(shop->IsUnlocking(), c.buys);
    // Only skin 4 is left to draw, so the draw takes a single step and ends within this wait.
    Run(0.3);
    EXPECT_EQ(Data::GetMoney(), c.buys ? c.money - 250 : c.money);
    EXPECT_EQ(Data::GetWardrobe(), c.buys ? "1,2,3,4" : "1,2,3");
    auto notices = Events("notice");
    if (c.buys) {
      EXPECT_TRUE(notices.empty());
    } else {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0]["text"], "Not enough money");
    }
  }
}

TEST_F(ShopScreenTest, EquippingStoresTheSkinAndRebuildsTheHerosModel) {
  Data::SetLevel(12);
  Data::SetWardrobe("1,3");
  auto& hero = Hero();
  auto model = [&hero] {
    std::vector<std::string> names;
    for (int i = 0; i < hero.transform().childCount(); ++i) {
      const std::string& n = hero.transform().GetChild(i)->gameObject().name;
      // Other children of the hero are left out, so a leftover old model would show up as a second
      // name.
      if (n.find("Player_") != std::string::npos) names.push_back(n);
    }
    return names;
  };
  ASSERT_EQ(model(), std::vector<std::string>{"Player_1"});
  OpenShop();
  // Forgets the events from the hero's start and the shop's opening, so the skin event below
  // belongs to the tap.
  events.clear();
  Tile(3)->toggle->SetIsOn(true);  // the tile's own tap
  world->Frame(adtest::kFrame);
  EXPECT_EQ(Data::GetSkinPlayer(), 3);
  EXPECT_EQ(hero.GetSkinId(), 3);
  EXPECT_EQ(model(), std::vector<std::string>{"Player_3"});
  auto heroEvents = Events("hero");
  ASSERT_FALSE(heroEvents.empty());
  EXPECT_EQ(heroEvents.back()["what"], "skin");
  EXPECT_EQ(heroEvents.back()["id"], 3);

  // One preview model, the equipped one's, dancing one of the five dances.
  ASSERT_EQ(shop->characterContent->childCount(), 1);
  engine::GameObject& preview = shop->characterContent->GetChild(0)->gameObject();
  EXPECT_EQ(preview.name, "Player_3");
  // The list is indexed from zero by skin id, so skin 3 is in slot 2.
  EXPECT_EQ(shop->listCharacter[2].Get(), &preview);
  const std::string dance = preview.GetComponent<engine::Animator>()->GetCurrentStateInfo(0).name;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_TRUE(dance.rfind("Dance_0", 0) == 0) << dance;
  // Far from the room, so the room's camera never sees it.
  EXPECT_GT(preview.transform().position().x, 500);
}

TEST_F(ShopScreenTest, ATileBoughtWithAVideoIsOwnedAndAFailedOneGoesBack) {
  struct Case {
    const char* fill;
    bool earned;
  } cases[] = {{"1", true}, {"0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    Relaunch();
    // The fill setting goes in after the relaunch and before StartAds, so the ad services start
    // with this case's value.
    engine::ServiceConfig::Get().Set("ads.fill", c.fill);
    BuildScene();
    StartAds();
    Data::SetLevel(12);
    Data::SetWardrobe("1");
    Data::SetSkinPlayer(1);
    OpenShop();
    Tile(2)->toggle->SetIsOn(true);
    // Leaves time for the video to be shown and rewarded, or to fail and give the selection back
    // to skin 1.
    Run(3);
    EXPECT_EQ(Data::GetWardrobe(), c.earned ? "1,2" : "1");
    EXPECT_EQ(Data::GetSkinPlayer(), c.earned ? 2 : 1);
    EXPECT_EQ(SelectedIds(), std::vector<int>{c.earned ? 2 : 1});
    EXPECT_EQ(Tile(2)->IsOwner(), c.earned);
    EXPECT_EQ(Shown(Tile(2)->contentAdsUnlock), !c.earned);
  }
}

}  // namespace
}  // namespace shoptest
