/*
 * Builds the list of rooms once and refreshes it at every opening. Show has Init clone the
 * template row the first time, then hands each row its index and the campaign level, so the rows
 * follow progress made since. The scroll position lives in a static: a row that starts a room has
 * it saved through OnSelectLevel, and Show puts it back. Leaving with the back button does not
 * save it.
 */
#include "modes/xmas/SelectLevelScreen.h"

#include <string>

#include "core/StaticReset.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "modes/xmas/ItemLevelView.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"

namespace Vantor::UI {

// The constant exists so that the call runs during static initialisation.
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(SelectLevelScreen::verticalPos);

void SelectLevelScreen::Describe(engine::TypeBuilder<SelectLevelScreen>& t) {
  t.Field("progress", &SelectLevelScreen::progress)
      .Field("itemLevel", &SelectLevelScreen::itemLevel)
      .Field("lbStar", &SelectLevelScreen::lbStar)
      .Field("scroll", &SelectLevelScreen::scroll)
      .Method("Show", &SelectLevelScreen::Show)
      .Method("ClickBtnBack", &SelectLevelScreen::ClickBtnBack);
}

void SelectLevelScreen::ScrollToRemembered() {
  if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(verticalPos);
}

void SelectLevelScreen::Show() {
  ScrollToRemembered();
  Data::SetClickXmas(0);
  gameObject().SetActive(true);
  Init();
  // Repeated because the first opening has just added the rows, and a normalized position depends
  // on the height of the content.
  ScrollToRemembered();
  const int level = Data::GetLevel();
  for (size_t i = 0; i < listLevel.size(); ++i)
    if (ItemLevelView* row = listLevel[i].Get()) row->Init(static_cast<int>(i), level, *this);
  // The bar starts over at every tenth star: 23 stars show 3/10 and fill 0.3, while 20 show 0/10
  // and an empty bar.
  const int stars = Data::GetCountStarXmas() % kStarsPerReward;
  if (engine::Text* label = lbStar.Get())
    label->SetText(std::to_string(stars) + "/" + std::to_string(kStarsPerReward));
  if (engine::Image* bar = progress.Get())
    bar->SetFillAmount(static_cast<float>(stars) / kStarsPerReward);
}

void SelectLevelScreen::Init() {
  if (isInit) return;
  // Set before the template check, so a missing template is reported once and not at every
  // opening.
  isInit = true;
  ItemLevelView* templ = itemLevel.Get();
  if (!templ) {
    engine::Log::Error("SelectLevelScreen on '" + gameObject().name +
                       "': itemLevel is missing; the level list stays empty");
    return;
  }
  engine::Transform* parent = templ->transform().parent();
  for (int i = 0; i < CONFIG::TOTAL_LEVEL_XMAS; ++i) {
    engine::GameObject& copy = world().Instantiate(templ->gameObject(), parent);
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    // A copy of an inactive template would be inactive as well.
    copy.SetActive(true);
    copy.name = "Level" + std::to_string(i + 1);
    // Rows are added in room order, since Show passes the position in this list as the row's
    // index.
    listLevel.emplace_back(copy.GetComponent<ItemLevelView>());
  }
}

void SelectLevelScreen::ClickBtnBack() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  gameObject().SetActive(false);
}

void SelectLevelScreen::OnSelectLevel() {
  if (engine::ScrollRect* s = scroll.Get()) verticalPos = s->verticalNormalizedPosition();
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::SelectLevelScreen)
