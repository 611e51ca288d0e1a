/*
 * Builds the level list by cloning a template row, refreshes it each time it is shown, and leads
 * back out of the screen. Show creates the rows once and then runs Init on them with the current
 * level. The scroll position lives in a static, written by OnSelectLevel and read by Show, so it
 * outlasts the screen object.
 */
#include "modes/stealth/SelectLevelStealthScreen.h"

#include "core/StaticReset.h"
#include "foundation/Data.h"
#include "foundation/GameData.h"
#include "modes/stealth/ItemLevelStealthView.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/ScrollRect.h"
#include "ui/UIManager.h"

namespace Vantor::UI {

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticReset::Keep(SelectLevelStealthScreen::verticalPos);
}  // namespace

void SelectLevelStealthScreen::Describe(engine::TypeBuilder<SelectLevelStealthScreen>& t) {
  t.Field("scroll", &SelectLevelStealthScreen::scroll)
      .Field("itemLevel", &SelectLevelStealthScreen::itemLevel)
      .Method("Show", &SelectLevelStealthScreen::Show)
      .Method("ClickBtnBack", &SelectLevelStealthScreen::ClickBtnBack)
      .Method("OnSelectLevel", &SelectLevelStealthScreen::OnSelectLevel);
}

void SelectLevelStealthScreen::Show() {
  if (auto* s = scroll.Get()) s->SetVerticalNormalizedPosition(verticalPos);
  gameObject().SetActive(true);
  ItemLevelStealthView* templ = itemLevel.Get();
  // isInit is set only when a template exists, so a Show without one can still build the rows
  // later.
  if (!isInit && templ) {
    isInit = true;
    engine::Transform* parent = templ->transform().parent();
    const size_t rows = GameData::LevelStealth().size();
    for (size_t i = 0; i < rows; ++i) {
      engine::GameObject& row = world().Instantiate(templ->gameObject(), parent);
      // Names count from 1 while Init receives the index from 0: the first row is "Level1" with
      // index 0.
      row.name = "Level" + std::to_string(i + 1);  // a path per row, for scripts and logs
      row.transform().SetLocalScale({1, 1, 1});
      row.transform().SetLocalPosition({0, 0, 0});
      row.SetActive(true);
      listLevel.emplace_back(row.GetComponent<ItemLevelStealthView>());
    }
  }
  // Set again because added rows change the height that the normalized position refers to.
  if (auto* s = scroll.Get()) s->SetVerticalNormalizedPosition(verticalPos);
  const int current = Data::GetLevel();
  for (size_t i = 0; i < listLevel.size(); ++i)
    if (ItemLevelStealthView* row = listLevel[i].Get())
      row->Init(static_cast<int>(i), current, this);
}

void SelectLevelStealthScreen::OnSelectLevel() {
  if (auto* s = scroll.Get()) verticalPos = s->verticalNormalizedPosition();
}

// Outside stealth mode the screen is only hidden over what is running. In stealth mode the scene
// is reloaded, with the mode changed first and the tweens killed so that none keeps working on
// objects of the old scene.
void SelectLevelStealthScreen::ClickBtnBack() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  if (UIManager::GameMode != GAME_MODE::STEALTH) {
    gameObject().SetActive(false);
    return;
  }
  UIManager::GameMode = GAME_MODE::NORMAL;
  engine::Tweens::KillAll();
  world().LoadScene("GamePlay");
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::SelectLevelStealthScreen)
