/*
 * Shows the player's coins and the current level. Activation records this header as Instance and
 * fills both labels; after that the money label can be refreshed on its own, while the level label
 * waits for the next activation. Both texts are read from stored data, so a change has to be saved
 * before a refresh can show it.
 */
#include "ui/HeaderView.h"

#include <string>

#include "core/StaticReset.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "foundation/LoadLevel.h"
#include "ui/MyUtils.h"
#include "ui/Text.h"
#include "ui/UIManager.h"

namespace Vantor::UI {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(HeaderView::Instance);

void HeaderView::Describe(engine::TypeBuilder<HeaderView>& t) {
  t.Field("lbMoney", &HeaderView::lbMoney)
      .Field("lbLevel", &HeaderView::lbLevel)
      .Method("AddMoneyBox", &HeaderView::AddMoneyBox)
      .Method("UpdateMoney", &HeaderView::UpdateMoney);
}

void HeaderView::OnActivate() {
  Instance = this;
  UpdateMoney();
  UpdateLevel();
}

void HeaderView::AddMoneyBox() {
  // The new total is stored before the refresh, because UpdateMoney reads the store and takes no
  // amount.
  Data::SetMoney(MyUtils::SumMoney(Data::GetMoney(), CONFIG::MONEY_OF_BOX));
  UpdateMoney();
}

void HeaderView::UpdateMoney() {
  if (lbMoney) lbMoney->SetText(std::to_string(Data::GetMoney()));
}

void HeaderView::UpdateLevel() {
  engine::Text* label = lbLevel.Get();
  if (!label) return;
  switch (UIManager::GameMode) {
    case GAME_MODE::STEALTH:
      label->SetText("LEVEL " + std::to_string(Data::GetLevelPlayStealth()));
      break;
    case GAME_MODE::SPECIAL:
      label->SetText("LEVEL " + std::to_string(Data::GetLevelPlayXmas()));
      break;
    // CheckTutorialRoom gives -1 outside tutorial rooms; any other result replaces the level
    // number with a fixed word.
    case GAME_MODE::NORMAL:
      label->SetText(LoadLevel::CheckTutorialRoom() != -1
                         ? std::string("TUTORIAL")
                         : "LEVEL " + std::to_string(Data::GetLevel()));
      break;
    // A duel has no level number here, so the label keeps its present text.
    case GAME_MODE::PVP:
      break;
  }
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::HeaderView)
