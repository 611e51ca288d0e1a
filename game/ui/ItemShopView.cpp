/*
 * Presents one skin in the shop and handles taps on it. Init puts the tile in one of three states:
 * owned, locked, or obtainable by watching a video. Toggle changes then either select an owned
 * skin or ask for a rewarded video, and an earned reward goes through Unlocked, which turns the
 * tile into an owned one. Because Init itself sets the toggle, requests for a video are accepted
 * only once a short arming delay has passed.
 */
#include "ui/ItemShopView.h"

#include <string>

#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "online/MediationManager.h"
#include "online/Rewarded.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "ui/ShopScreen.h"
#include "ui/Shown.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

ENGINE_COMPONENT(Vantor::UI::ItemShopView)

namespace Vantor::UI {

void ItemShopView::Describe(engine::TypeBuilder<ItemShopView>& t) {
  t.Field("ava", &ItemShopView::ava)
      .Field("lbNumbAds", &ItemShopView::lbNumbAds)
      .Field("lbLevelUnlock", &ItemShopView::lbLevelUnlock)
      .Field("contentLevelUnlock", &ItemShopView::contentLevelUnlock)
      .Field("contentAdsUnlock", &ItemShopView::contentAdsUnlock)
      .Field("bgSelect", &ItemShopView::bgSelect)
      .Field("toggle", &ItemShopView::toggle)
      .Field("iconSecret", &ItemShopView::iconSecret)
      .Field("contentSelect", &ItemShopView::contentSelect)
      .Method("Select", &ItemShopView::Select)
      .Method("UnSelect", &ItemShopView::UnSelect)
      .Method("OnToggleChangeValue", &ItemShopView::OnToggleChangeValue);
}

void ItemShopView::Init(bool isOwner, int levelUnlock, const SkinData& data, ShopScreen* owner) {
  gameObject().SetActive(true);
  skinData = data;
  // Tiles are reused across tabs; the name follows the skin so a click path can name it.
  gameObject().name = "Skin_" + std::to_string(skinData.skinID);
  shop = owner;
  // Disarmed, and ownership updated, before SetIsOn below, so a toggle change made during set-up
  // is judged by the new skin's state and cannot ask for a video.
  isSetUp = false;
  _isOwner = isOwner;
  SetShown(contentAdsUnlock, false);
  SetShown(contentLevelUnlock, false);
  engine::Toggle* t = toggle.Get();
  if (t) t->SetIsOn(skinData.skinID == Data::GetSkinPlayer());

  const std::string icon = "Img/IconSkin/Char_" + std::to_string(skinData.skinID);
  const bool epic = skinData.skinType == SKIN_TYPE::EPIC;
  if (isOwner) {
    if (engine::Image* a = ava.Get()) a->SetSpritePath(icon);
    if (t) t->SetInteractable(true);
    SetShown(iconSecret, false);
  } else if (levelUnlock >= Data::GetLevel() || epic) {
    // The level must exceed the unlock level: a skin for level 5 is still locked at 5 and opens at
    // 6, the same rule the home screen's shop badge uses. Epic skins stay locked at any level
    // until owned and show no level text, since reaching a level would not open them.
    if (engine::Image* a = ava.Get()) a->SetSpritePath(icon + "_LOCKED");
    if (t) t->SetInteractable(false);
    if (!epic) {
      if (engine::Text* l = lbLevelUnlock.Get()) l->SetText("LEVEL " + std::to_string(levelUnlock));
      SetShown(contentLevelUnlock, true);
    }
    SetShown(iconSecret, true);
  } else {
    if (engine::Image* a = ava.Get()) a->SetSpritePath(icon);
    if (engine::Text* l = lbNumbAds.Get()) l->SetText("0/1");
    SetShown(contentAdsUnlock, true);
    if (t) t->SetInteractable(true);
    SetShown(iconSecret, false);
  }
  // A timer left from an earlier Init would arm the reused tile too soon, so it is stopped before
  // a new one starts.
  StopRoutine(arming_);
  arming_ = StartRoutine(ArmAfterSetUp());
}

engine::Routine ItemShopView::ArmAfterSetUp() {
  co_await engine::WaitSeconds(kSetUpSeconds);
  isSetUp = true;
}

void ItemShopView::OnDeactivate() { isSetUp = false; }

void ItemShopView::Select() {
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
}

void ItemShopView::UnSelect() {
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(false);
}

void ItemShopView::OnToggleChangeValue() {
  engine::Toggle* t = toggle.Get();
  if (!t) return;
  // Owned tiles answer even before arming, since selecting costs nothing. Switching off merely
  // hides the background; switching on also passes the skin to the shop.
  if (_isOwner) {
    SetShown(bgSelect, t->isOn);
    if (t->isOn)
      if (ShopScreen* s = shop.Get()) {
        s->ClickSelect();
        s->Select(skinData.skinID);
      }
    return;
  }
  // A locked tile switched off by its group is not a request; only a tap turns one on.
  if (!isSetUp || !t->isOn) return;
  if (CONFIG::IS_HACK_ADS) {
    Unlocked();
    return;
  }
  // The answer may come after the tile is gone, so it is reached through a handle. An unearned
  // video lets the shop go back on the selection.
  auto answer = [self = engine::Handle<ItemShopView>(this)](bool earned) {
    ItemShopView* tile = self.Get();
    if (!tile) return;
    if (earned) {
      tile->Unlocked();
    } else if (ShopScreen* s = tile->shop.Get()) {
      s->BackSelect();
    }
  };
  if (auto* ads = CorvelSDK::MediationManager::Instance()) {
    ads->ShowRewarded(answer);
  } else {
    // With no manager the same callback is handed over here, so both routes share one way of
    // reporting the outcome.
    CorvelSDK::Rewarded::NoAdsAvailable(answer);
  }
}

void ItemShopView::Unlocked() {
  SetShown(contentAdsUnlock, false);
  // From now on toggle changes take the owned path, so another tap selects the skin and asks for
  // no further video.
  _isOwner = true;
  ShopScreen::AddToWardrobe(skinData.skinID);
  engine::Toggle* t = toggle.Get();
  // The toggle may have been switched off while the video ran. The skin is still added to the
  // wardrobe, but it is selected only if the tile is still on.
  const bool on = t && t->isOn;
  SetShown(bgSelect, on);
  ShopScreen* s = shop.Get();
  if (on && s) {
    s->ClickSelect();
    s->Select(skinData.skinID);
  }
  // Runs whether or not the skin was selected, and after the wardrobe has been extended, so the
  // shop's check comes after the new skin is added.
  if (s) s->CheckUnlockSkin();
}

}  // namespace Vantor::UI
