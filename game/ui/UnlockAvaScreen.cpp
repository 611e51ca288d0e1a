/*
 * Shows one skin as an award and sends the player back to the result screen through UIManager.
 * Show and ShowEpic both go through Present, which stores the skinId that the claim handlers read
 * later. A gift or epic skin joins the wardrobe as soon as it is shown, while a normal award waits
 * for the reward callback in ClickBtnClaim.
 */
#include "ui/UnlockAvaScreen.h"

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "online/MediationManager.h"
#include "scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/Image.h"
#include "ui/ShopScreen.h"
#include "ui/Shown.h"
#include "ui/UIManager.h"

ENGINE_COMPONENT(Vantor::UI::UnlockAvaScreen)

namespace Vantor::UI {

void UnlockAvaScreen::Describe(engine::TypeBuilder<UnlockAvaScreen>& t) {
  t.Field("ava", &UnlockAvaScreen::ava)
      .Field("normalObj", &UnlockAvaScreen::normalObj)
      .Field("giftObj", &UnlockAvaScreen::giftObj)
      .Method("ClickBtnNo", &UnlockAvaScreen::ClickBtnNo)
      .Method("ClickBtnClaimNoAds", &UnlockAvaScreen::ClickBtnClaimNoAds)
      .Method("ClickBtnClaim", &UnlockAvaScreen::ClickBtnClaim)
      .Method("Hide", &UnlockAvaScreen::Hide);
}

void UnlockAvaScreen::Present(int id) {
  skinId = id;
  gameObject().SetActive(true);
  if (engine::Image* a = ava.Get()) {
    a->SetSpritePath("Img/AvaShop/Player_" + std::to_string(id));
    // Must follow the sprite change, since the native size comes from the current sprite.
    a->SetNativeSize();
  }
  PlaySound("Skin_unlock");
}

void UnlockAvaScreen::Show(int id) {
  Present(id);
  const bool gift = id == kGiftSkin;
  SetShown(normalObj, !gift);
  SetShown(giftObj, gift);
  // Granted on display, so leaving through ClickBtnNo still keeps skin 2.
  if (gift) ShopScreen::AddToWardrobe(kGiftSkin);
}

void UnlockAvaScreen::ShowEpic() {
  std::vector<int> candidates;
  for (const SkinData& skin : GameData::SkinDataXmas())
    if (!ShopScreen::IsOwned(skin.skinID)) candidates.push_back(skin.skinID);
  if (candidates.empty()) {
    engine::Log::Info("epic award: every Christmas skin is owned already; nothing to give");
    Hide();
    return;
  }
  // The empty check above keeps the upper bound from becoming -1; three candidates give bounds 0
  // and 2.
  const int id = candidates[engine::Random::RangeInt(0, int(candidates.size()) - 1)];
  Present(id);
  SetShown(normalObj, false);
  SetShown(giftObj, true);
  ShopScreen::AddToWardrobe(id);
}

void UnlockAvaScreen::ClickBtnNo() {
  PlaySound("UI");
  Hide();
}

void UnlockAvaScreen::ClickBtnClaimNoAds() {
  PlaySound("UI");
  Hide();
  // Adds nothing to the wardrobe; the gift and epic paths have already done so.
  Data::SetSkinPlayer(skinId);
}

void UnlockAvaScreen::ClickBtnClaim() {
  PlaySound("UI");
  // The callback may run after this screen is destroyed, so it holds a handle instead of a raw
  // pointer and does nothing once that is null.
  CorvelSDK::MediationManager::RequestReward([self = engine::Handle<UnlockAvaScreen>(this)] {
    UnlockAvaScreen* screen = self.Get();
    if (!screen) return;
    const int id = screen->skinId;
    screen->Hide();
    ShopScreen::AddToWardrobe(id);
    Data::SetSkinPlayer(id);
  });
}

void UnlockAvaScreen::Hide() {
  if (UIManager* ui = UIManager::Instance()) ui->BackToShowWin();
}

void UnlockAvaScreen::PlaySound(const char* name) const {
  if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance()) sounds->Play(name);
}

}  // namespace Vantor::UI
