/*
 * Fills the shop's tabs with skin tiles, previews and equips skins, and runs the random unlock.
 * ChangeTab reads the wardrobe, lays out the tiles of one rarity, then calls Select for the
 * equipped skin and CheckUnlockSkin for the buttons. Both unlock buttons lead to UnlockRandom,
 * whose routine draws a tile, adds its skin to the wardrobe and equips it. listItem and
 * currentListSkin run in parallel: tile i shows skin i, and tiles past the end of currentListSkin
 * are leftovers from a longer tab.
 */
#include "ui/ShopScreen.h"

#include <charconv>
#include <string>

#include "anim/Animator.h"
#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trace.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/pvp/FindPvpScreen.h"
#include "online/MediationManager.h"
#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "ui/Button.h"
#include "ui/HeaderView.h"
#include "ui/HomeScreen.h"
#include "ui/ItemShopView.h"
#include "ui/ScrollRect.h"
#include "ui/Shown.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"
#include "ui/UIManager.h"

ENGINE_COMPONENT(Vantor::UI::ShopScreen)

namespace Vantor::UI {

void ShopScreen::Describe(engine::TypeBuilder<ShopScreen>& t) {
  t.Field("itemView", &ShopScreen::itemView)
      .Field("characterContent", &ShopScreen::characterContent)
      .Field("imgSelect", &ShopScreen::imgSelect)
      .Field("btnUnlockByAds", &ShopScreen::btnUnlockByAds)
      .Field("btnUnlockByMoney", &ShopScreen::btnUnlockByMoney)
      .Field("noteEpic", &ShopScreen::noteEpic)
      .Field("scroll", &ShopScreen::scroll)
      .Field("toggleCommon", &ShopScreen::toggleCommon)
      .Field("toggleRare", &ShopScreen::toggleRare)
      .Field("toggleEpic", &ShopScreen::toggleEpic)
      .Field("group", &ShopScreen::group)
      .Field("indicator", &ShopScreen::indicator)
      .Field("btnBack", &ShopScreen::btnBack)
      .Method("ChangeTab", &ShopScreen::ChangeTabIndex)
      .Method("Select", &ShopScreen::Select)
      .Method("CheckUnlockSkin", &ShopScreen::CheckUnlockSkin)
      .Method("ClickUnlockByAds", &ShopScreen::ClickUnlockByAds)
      .Method("ClickUnlockbyMoney", &ShopScreen::ClickUnlockbyMoney)
      .Method("UnlockRandom", &ShopScreen::UnlockRandom)
      .Method("BackSelect", &ShopScreen::BackSelect)
      .Method("ClickSelect", &ShopScreen::ClickSelect)
      .Method("ClickBack", &ShopScreen::ClickBack);
}

// Splits the stored text at commas and keeps the pieces that parse completely. For example
// "1,,x,3" gives 1 and 3, with one warning for the empty piece and one for "x". Duplicates are
// kept, which does no harm to callers that only test membership.
std::vector<int> ShopScreen::ReadWardrobe() {
  const std::string stored = Data::GetWardrobe();
  std::vector<int> ids;
  size_t start = 0;
  // The comparison includes the end of the text so that an empty piece after a final comma is
  // looked at too. It also means that an empty wardrobe passes through once, logs one warning and
  // gives no ids.
  while (start <= stored.size()) {
    size_t end = stored.find(',', start);
    if (end == std::string::npos) end = stored.size();
    std::string_view piece(stored.data() + start, end - start);
    int id = 0;
    auto [at, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // would pass as 12 without the check that parsing reached the end of the piece. A number too
    // large for int fails through ec.
    if (ec == std::errc() && at == piece.data() + piece.size() && !piece.empty())
      ids.push_back(id);
    else
      engine::Log::Warning("wardrobe (" + std::string(CONFIG::KEY_WARDROBE) + " = \"" + stored +
                           "\"): '" + std::string(piece) + "' is not a skin id; skipped");
    start = end + 1;
  }
  return ids;
}

bool ShopScreen::IsOwned(int skinId) {
  for (int id : ReadWardrobe())
    if (id == skinId) return true;
  return false;
}

void ShopScreen::AddToWardrobe(int skinId) {
  Data::SetWardrobe(Data::GetWardrobe() + "," + std::to_string(skinId));
}

// A skin with levelUnlockSkin 5 is out of reach at level 5 and can be drawn from level 6 on.
bool ShopScreen::IsReachable(const SkinData& skin) {
  return skin.levelUnlockSkin < Data::GetLevel();
}

// Integer division gives the whole laps over the candidates that fit into kRandomSteps, and the
// winner's index is added on top. With 3 candidates and winner 1 that is 20 / 3 = 6 laps, 18
// steps, plus 1, so 19. A single candidate gets one step instead of 20 on the same tile.
int ShopScreen::RandomSteps(int candidates, int winner) {
  if (candidates <= 1) return 1;
  return (kRandomSteps / candidates) * candidates + winner;
}

void ShopScreen::OnActivate() {
  SetShown(indicator, false);
  // Done on the first activation only: one empty preview slot for each skin of both catalogues.
  // Select enlarges the list if an id goes beyond that.
  if (listCharacter.empty())
    listCharacter.resize(GameData::SkinDataMain().size() + GameData::SkinDataXmas().size());
  // ChangeTab ignores a toggle that is off, so this rebuilds the tiles only while the common
  // toggle is on.
  ChangeTab(toggleCommon.Get());
}

void ShopScreen::OnDeactivate() { SetShown(indicator, true); }

void ShopScreen::ChangeTabIndex(int tab) {
  // The order here defines the tab numbers that the binding passes in. An empty toggle may stay in
  // the array, as ChangeTab returns on null.
  engine::Toggle* toggles[] = {toggleCommon.Get(), toggleRare.Get(), toggleEpic.Get()};
  if (tab < 0 || tab > 2) {
    engine::Log::Error("ShopScreen.ChangeTab: tab " + std::to_string(tab) +
                       " is none of 0 (common), 1 (rare), 2 (epic)");
    return;
  }
  ChangeTab(toggles[tab]);
}

void ShopScreen::ChangeTab(engine::Toggle* currentToggle) {
  if (!currentToggle || !currentToggle->isOn) return;
  if (currentToggle == toggleCommon.Get())
    currentTab = SKIN_TYPE::NORMAL;
  else if (currentToggle == toggleRare.Get())
    currentTab = SKIN_TYPE::RARE;
  else if (currentToggle == toggleEpic.Get())
    currentTab = SKIN_TYPE::EPIC;
  else
    return;

  // Read once for the whole rebuild; calling IsOwned for each skin would parse the stored text
  // every time.
  const std::vector<int> owned = ReadWardrobe();
  auto isOwned = [&owned](int id) {
    for (int o : owned)
      if (o == id) return true;
    return false;
  };
  // The group has to accept an empty selection while all tiles are unselected below. It is made
  // strict again once the equipped tile is selected, or by ClickSelect if this tab does not hold
  // that skin.
  if (engine::ToggleGroup* g = group.Get()) g->allowSwitchOff = true;
  for (auto& h : listItem)
    if (ItemShopView* tile = h.Get()) {
      tile->UnSelect();
      // Tiles are hidden and not destroyed, so the next tab can fill them again.
      tile->gameObject().SetActive(false);
    }

  currentListSkin.clear();
  const int equipped = Data::GetSkinPlayer();
  // Epic skins come from the Xmas catalogue. Common and rare share the main one, so the type test
  // in the loop is what separates them.
  const auto& catalogue =
      currentTab == SKIN_TYPE::EPIC ? GameData::SkinDataXmas() : GameData::SkinDataMain();
  size_t k = 0;
  for (const SkinData& skin : catalogue) {
    if (skin.skinType != currentTab) continue;
    // A tile is made only when this tab needs more than the earlier ones did: with 9 tiles in the
    // list, a tab of 12 skins makes 3 copies.
    if (listItem.size() < k + 1) {
      ItemShopView* tpl = itemView.Get();
      if (!tpl) {
        engine::Log::Error("ShopScreen: no itemView template to make tiles from");
        break;
      }
      engine::GameObject& copy = world().Instantiate(tpl->gameObject(), tpl->transform().parent());
      copy.transform().SetLocalScale(engine::Vec3::One());
      copy.transform().SetLocalPosition({});
      copy.SetActive(true);
      listItem.emplace_back(copy.GetComponent<ItemShopView>());
    }
    ItemShopView* tile = listItem[k].Get();
    if (tile) tile->Init(isOwned(skin.skinID), skin.levelUnlockSkin, skin, this);
    currentListSkin.push_back(skin);
    if (tile && skin.skinID == equipped) {
      tile->Select();
      if (engine::ToggleGroup* g = group.Get()) g->allowSwitchOff = false;
    }
    ++k;
  }
  if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);

  // Runs even when this tab has no tile for the equipped skin, because the preview shows that skin
  // on every tab. It also stores the id again and reloads the hero.
  Select(equipped);
  CheckUnlockSkin();
}

void ShopScreen::Select(int skinId) {
  // Removes the previous preview first, wherever its slot is, so that two models never stand in
  // characterContent together.
  for (auto& h : listCharacter)
    if (engine::GameObject* model = h.Get()) world().Destroy(*model);
  for (auto& h : listCharacter) h.Reset();

  const std::string path = "Shop/Player_" + std::to_string(skinId);
  if (engine::Handle<engine::GameObject> tpl = engine::Resources::LoadTemplate(path)) {
    engine::GameObject& model = world().Instantiate(*tpl, characterContent.Get());
    model.transform().SetLocalPosition({});
    model.transform().SetLocalScale(engine::Vec3::One());
    model.transform().SetLocalEulerAngles({});
    if (skinId >= 1) {
      if (listCharacter.size() < size_t(skinId)) listCharacter.resize(skinId);
      // Ids start at 1 and slots at 0, so skin 4 is kept in slot 3.
      listCharacter[skinId - 1] = model;
    }
    // Gives Dance_01 to Dance_05. The "0" is fixed text, so raising kDances above 9 would ask for
    // names such as Dance_010.
    const std::string dance = "Dance_0" + std::to_string(engine::Random::RangeInt(1, kDances));
    if (auto* anim = model.GetComponent<engine::Animator>())
      if (!anim->Play(dance))
        engine::Log::Error("preview '" + path + "' has no animator state '" + dance + "'");
  } else {
    engine::Log::Error("ShopScreen: no preview model '" + path + "'");
  }

  // Equipping does not depend on the preview: a missing model is logged above and the skin is
  // stored all the same.
  Data::SetSkinPlayer(skinId);
  if (Controller::PlayerController* hero = Controller::PlayerController::Instance.Get()) {
    hero->ReloadCharacterVer2(skinId);
    engine::Trace::Emit("hero", {{"what", "skin"}, {"id", hero->GetSkinId()}});
  }
  if (FindPvpScreen* pvp = world().FindObjectOfType<FindPvpScreen>()) pvp->UpdateAvaSkin();
}

// Offers the unlock buttons only if this tab still has a skin that is not owned and is within
// reach, the same test by which RandomUnlock picks its candidates. The epic tab has no random
// unlock and shows its note instead.
void ShopScreen::CheckUnlockSkin() {
  if (currentTab == SKIN_TYPE::EPIC) {
    SetUnlockButtonsShown(false);
    SetShown(noteEpic, true);
    return;
  }
  SetShown(noteEpic, false);
  bool any = false;
  const std::vector<int> owned = ReadWardrobe();
  for (const SkinData& skin : currentListSkin) {
    bool isOwned = false;
    for (int o : owned) isOwned = isOwned || o == skin.skinID;
    if (!isOwned && IsReachable(skin)) any = true;
  }
  SetUnlockButtonsShown(any);
}

void ShopScreen::ClickUnlockByAds() {
  PlaySound("UI");
  // The reward may arrive after this screen is gone, so the callback holds a handle and checks it
  // instead of keeping a bare pointer.
  CorvelSDK::MediationManager::RequestReward([self = engine::Handle<ShopScreen>(this)] {
    if (ShopScreen* shop = self.Get()) shop->UnlockRandom();
  });
}

void ShopScreen::ClickUnlockbyMoney() {
  PlaySound("UI");
  const int money = Data::GetMoney();
  if (money < CONFIG::MONEY_UNLOCK_SKIN) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowNotify("Not enough money");
    return;
  }
  // Having exactly the price is enough and leaves 0. The money is stored and the header updated
  // before the draw begins.
  Data::SetMoney(money - CONFIG::MONEY_UNLOCK_SKIN);
  if (HeaderView* header = HeaderView::Instance.Get()) header->UpdateMoney();
  UnlockRandom();
}

void ShopScreen::UnlockRandom() {
  PlaySound("Random");
  // The handle is kept so that IsUnlocking can tell whether the draw is still running.
  unlocking_ = StartRoutine(RandomUnlock());
}

// Chooses the winner before the highlight starts, so the moving frame is only a show and has no
// influence on the result. The skin is handed out after the last step. Both locks set at the top
// must be lifted on every way out.
engine::Routine ShopScreen::RandomUnlock() {
  SetUnlockButtonsInteractable(false);
  SetLeavingAllowed(false);
  std::vector<engine::Handle<ItemShopView>> candidates;
  const std::vector<int> owned = ReadWardrobe();
  // Stopping at the shorter list leaves out the hidden tiles of an earlier, longer tab, which may
  // still carry that tab's skins.
  for (size_t i = 0; i < currentListSkin.size() && i < listItem.size(); ++i) {
    ItemShopView* tile = listItem[i].Get();
    if (!tile) continue;
    bool isOwned = false;
    for (int o : owned) isOwned = isOwned || o == tile->GetSkinId();
    // Handles are stored because the routine sleeps between steps, and a tile could be destroyed
    // in the meantime.
    if (!isOwned && IsReachable(tile->GetSkinData())) candidates.emplace_back(tile);
  }
  const int n = int(candidates.size());
  if (n == 0) {
    // Only a caller that skipped the shown buttons gets here: there is nothing to draw.
    SetUnlockButtonsInteractable(true);
    SetLeavingAllowed(true);
    CheckUnlockSkin();
    co_return;
  }
  const int r = engine::Random::RangeInt(0, n - 1);
  const int steps = RandomSteps(n, r);
  engine::Transform* frame = imgSelect.Get();
  for (int i = 0; i < steps; ++i) {
    co_await engine::WaitSeconds(kRandomStepSeconds);
    // The remainder walks the candidates in a circle: with 3 of them, steps 0 to 4 visit 0, 1, 2,
    // 0, 1.
    ItemShopView* tile = candidates[i % n].Get();
    if (frame && tile && tile->contentSelect) {
      frame->SetParent(tile->contentSelect.Get(), false);
      frame->SetLocalPosition({});
      frame->gameObject().SetActive(true);
    }
  }
  if (frame) frame->gameObject().SetActive(false);

  if (ItemShopView* winner = candidates[r].Get()) {
    // Taken as a copy, because Init on the same tile receives it and it is still needed
    // afterwards.
    const SkinData skin = winner->GetSkinData();
    winner->Init(true, 0, skin, this);
    // Must come before CheckUnlockSkin below, which reads the wardrobe again and hides the buttons
    // once nothing in this tab is left to win.
    AddToWardrobe(skin.skinID);
    Select(skin.skinID);
    winner->Select();
  }
  SetUnlockButtonsInteractable(true);
  SetLeavingAllowed(true);
  CheckUnlockSkin();
}

void ShopScreen::BackSelect() {
  const int equipped = Data::GetSkinPlayer();
  for (auto& h : listItem)
    if (ItemShopView* tile = h.Get())
      if (tile->gameObject().activeSelf() && tile->GetSkinId() == equipped) {
        tile->Select();
        return;
      }
}

void ShopScreen::ClickSelect() {
  if (engine::ToggleGroup* g = group.Get()) g->allowSwitchOff = false;
}

void ShopScreen::ClickBack() {
  PlaySound("UI");
  gameObject().SetActive(false);
  // In PVP the shop opens over the search screen, which is still there underneath.
  if (UIManager::GameMode == GAME_MODE::PVP) return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowHomeScreen();
}

void ShopScreen::SetUnlockButtonsInteractable(bool on) {
  if (engine::Button* b = btnUnlockByAds.Get()) b->SetInteractable(on);
  if (engine::Button* b = btnUnlockByMoney.Get()) b->SetInteractable(on);
}

void ShopScreen::SetLeavingAllowed(bool on) {
  if (engine::Button* b = btnBack.Get()) b->SetInteractable(on);
  for (auto* t : {toggleCommon.Get(), toggleRare.Get(), toggleEpic.Get()})
    if (t) t->SetInteractable(on);
}

// Hides the buttons altogether, whereas SetUnlockButtonsInteractable only blocks them while a draw
// runs.
void ShopScreen::SetUnlockButtonsShown(bool on) {
  if (engine::Button* b = btnUnlockByAds.Get()) b->gameObject().SetActive(on);
  if (engine::Button* b = btnUnlockByMoney.Get()) b->gameObject().SetActive(on);
}

void ShopScreen::PlaySound(const char* name) const {
  if (CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance()) sounds->Play(name);
}

}  // namespace Vantor::UI
