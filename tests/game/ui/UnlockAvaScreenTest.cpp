/*
 * Opens the skin unlock screen in its gift, claim and epic award forms and checks what each button
 * leaves behind. A test prepares the stored wardrobe where it matters, shows the screen, clicks,
 * and reads back the wardrobe string, the equipped skin and the visible objects. Ownership and
 * equipping are checked apart, since a gift is owned on opening but worn only after the click.
 */
#include "ShopRig.h"
#include "foundation/GameData.h"
#include "services/ServiceConfig.h"
#include "ui/RectTransform.h"

namespace shoptest {
namespace {

using Vantor::Data;

class UnlockAvaScreenTest : public ShopRig {
 protected:
  // An empty handle counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for an object
  // that was never assigned.
  bool Shown(const engine::Handle<engine::GameObject>& o) const { return o && o->activeSelf(); }
  bool Up() const { return unlock->gameObject().activeSelf(); }
};

TEST_F(UnlockAvaScreenTest, SkinTwoIsAGiftOwnedAtOnceThatTheButtonEquips) {
  unlock->Show(2);
  EXPECT_TRUE(Up());
  EXPECT_EQ(Data::GetWardrobe(), "1,2");
  EXPECT_TRUE(Shown(unlock->giftObj));
  EXPECT_FALSE(Shown(unlock->normalObj));
  EXPECT_EQ(unlock->ava->sprite->name(), "Img/AvaShop/Player_2");
  // The picture's rectangle takes the sprite's own width and height, so skins of different
  // proportions are not stretched.
  EXPECT_EQ(
      unlock->ava->GetComponent<engine::RectTransform>()->sizeDelta,
      engine::Vec2(float(unlock->ava->sprite->width()), float(unlock->ava->sprite->height())));
  unlock->ClickBtnClaimNoAds();
  EXPECT_FALSE(Up());
  EXPECT_EQ(Data::GetSkinPlayer(), 2);
  EXPECT_EQ(Data::GetWardrobe(), "1,2");
}

TEST_F(UnlockAvaScreenTest, ALaterSkinIsOwnedOnlyWhenClaimedWithAWatchedVideo) {
  struct Case {
    const char* name;
    const char* fill;
    bool claim;  // otherwise "no thanks"
    bool up;
    const char* wardrobe;
    int equipped;
  } cases[] = {{"watched", "1", true, false, "1,3,5", 5},
               {"failed ad", "0", true, true, "1,3", 1},
               {"no thanks", "1", false, false, "1,3", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    // Set before StartAds, so that each case starts its ads with its own fill value.
    engine::ServiceConfig::Get().Set("ads.fill", c.fill);
    BuildScene();
    StartAds();
    Data::SetWardrobe("1,3");
    Data::SetSkinPlayer(1);
    unlock->Show(5);
    EXPECT_TRUE(Shown(unlock->normalObj));
    EXPECT_FALSE(Shown(unlock->giftObj));
    EXPECT_EQ(Data::GetWardrobe(), "1,3");
    if (c.claim)
      unlock->ClickBtnClaim();
    else
      unlock->ClickBtnNo();
    Run(3);
    // With fill "0" the claim grants nothing and the screen stays up, still with "1,3" owned and
    // skin 1 worn.
    EXPECT_EQ(Up(), c.up);
    EXPECT_EQ(Data::GetWardrobe(), c.wardrobe);
    EXPECT_EQ(Data::GetSkinPlayer(), c.equipped);
  }
}

TEST_F(UnlockAvaScreenTest, ClaimingASkinAlreadyBoughtAppendsItAgain) {
  // With this flag the claim completes within the click, so no time is run before the checks.
  Vantor::CONFIG::IS_HACK_ADS = true;
  Data::SetWardrobe("1,5");
  unlock->Show(5);
  unlock->ClickBtnClaim();
  EXPECT_EQ(Data::GetWardrobe(), "1,5,5");
  EXPECT_FALSE(Up());
}

TEST_F(UnlockAvaScreenTest, TheEpicAwardPicksAnUnownedChristmasSkin) {
  std::vector<int> xmas;
  for (const auto& s : Vantor::GameData::SkinDataXmas()) xmas.push_back(s.skinID);
  ASSERT_EQ(xmas, (std::vector<int>{15, 16, 17, 18}));
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    // Written afresh for each seed because the award appends its pick: with 15 and 17 owned, only
    // 16 and 18 can come up.
    Data::SetWardrobe("1,15,17");
    unlock->ShowEpic();
    EXPECT_TRUE(unlock->skinId == 16 || unlock->skinId == 18) << unlock->skinId;
    EXPECT_EQ(Data::GetWardrobe(), "1,15,17," + std::to_string(unlock->skinId));
    EXPECT_TRUE(Shown(unlock->giftObj));
    EXPECT_FALSE(Shown(unlock->normalObj));
    EXPECT_EQ(unlock->ava->sprite->name(), "Img/AvaShop/Player_" + std::to_string(unlock->skinId));
    unlock->ClickBtnClaimNoAds();
    EXPECT_EQ(Data::GetSkinPlayer(), unlock->skinId);
  }
  // Everything owned: nothing to give, and the result screen comes straight back.
  Data::SetWardrobe("1,15,16,17,18");
  unlock->ShowEpic();
  EXPECT_FALSE(Up());
  EXPECT_EQ(Data::GetWardrobe(), "1,15,16,17,18");
  EXPECT_EQ(ui->CurrentScreen(), Vantor::UI::SCREEN_CODE::WIN);
}

}  // namespace
}  // namespace shoptest
