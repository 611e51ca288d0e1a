/*
 * Runs the HUD during play: a row of enemy icons, the corner button and the pre-duel count-down.
 * SetListEnemy clones the template icon into listIcon, and KillEnemy later walks that same list to
 * swap in defeat sprites, so marks appear only after a list has arrived. UIManager::GameMode is
 * read afresh in each step and decides the button, the icon sprites and whether kills are marked.
 * The count-down is separate: ShowCountTime starts a routine that changes the label on a timer and
 * replays the pop tween.
 */
#include "ui/GamePlayScreen.h"

#include <algorithm>

#include "controller/boss/BossController.h"
#include "controller/enemy/EnemyController.h"
#include "controller/hero/PlayerController.h"
#include "foundation/LoadLevel.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/SoundManager.h"
#include "tween/Tweens.h"
#include "ui/GAME_MODE.h"
#include "ui/Image.h"
#include "ui/LinearLayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/ResultScreen.h"
#include "ui/Shown.h"
#include "ui/Text.h"
#include "ui/UIManager.h"
#include "view/MapView.h"

ENGINE_COMPONENT(Vantor::UI::GamePlayScreen)

namespace Vantor::UI {

void GamePlayScreen::Describe(engine::TypeBuilder<GamePlayScreen>& t) {
  t.Field("iconEnemy", &GamePlayScreen::iconEnemy)
      .Field("sprIconEnemy", &GamePlayScreen::sprIconEnemy)
      .Field("spriIconDefeat", &GamePlayScreen::spriIconDefeat)
      .Field("sprXmasEnemy", &GamePlayScreen::sprXmasEnemy)
      .Field("sprXmasDefeat", &GamePlayScreen::sprXmasDefeat)
      .Field("animCountTime", &GamePlayScreen::animCountTime)
      .Field("lbCountTime", &GamePlayScreen::lbCountTime)
      .Field("btnReset", &GamePlayScreen::btnReset)
      .Field("btnBack", &GamePlayScreen::btnBack);
  t.Method("ClickReloadLevel", &GamePlayScreen::ClickReloadLevel)
      .Method("ClickBack", &GamePlayScreen::ClickBack)
      .Method("KillEnemy", &GamePlayScreen::KillEnemy)
      .Method("ShowCountTime", &GamePlayScreen::ShowCountTime);
}

void GamePlayScreen::OnBegin() {
  // A duel cannot be reset from here, so PVP swaps the reset button for the back button; exactly
  // one of the two is shown.
  const bool pvp = UIManager::GameMode == GAME_MODE::PVP;
  SetShown(btnReset, !pvp);
  SetShown(btnBack, pvp);
}

void GamePlayScreen::SetListEnemy(
    const std::vector<engine::Handle<Controller::EnemyController>>& enemies,
    const std::vector<engine::Handle<Controller::BossController>>& bosses) {
  listEnemy = enemies;
  listBoss = bosses;
  engine::Image* icon = iconEnemy.Get();
  if (!icon) return;
  engine::Transform* row = icon->transform().parent();
  const GAME_MODE mode = UIManager::GameMode;
  if (mode != GAME_MODE::STEALTH) {
    // Enemies and bosses share one row, so 4 enemies and 1 boss give 5 icons. Stealth skips the
    // loop and leaves the row without copies.
    const size_t count = listEnemy.size() + listBoss.size();
    for (size_t i = 0; i < count; ++i) {
      engine::GameObject& copy = world().Instantiate(icon->gameObject(), row);
      copy.transform().SetLocalPosition({0, 0, 0});
      copy.transform().SetLocalScale({1, 1, 1});
      // The template may already be hidden (the scene keeps it so until a list arrives).
      copy.SetActive(true);
      auto* image = copy.GetComponent<engine::Image>();
      // In PVP neither test matches, so the copies keep the template's own sprite.
      if (mode == GAME_MODE::NORMAL) image->SetSprite(sprIconEnemy);
      if (mode == GAME_MODE::SPECIAL) image->SetSprite(sprXmasEnemy);
      listIcon.emplace_back(image);
    }
  }
  // Hidden only after the cloning, since the template itself stands for no foe. It stays in place
  // because its parent is how the row is found again for the result screen.
  icon->gameObject().SetActive(false);
  if (row) FitRow(*row, listIcon.size());
  if (row && LoadLevel::CheckTutorialRoom() != -1) row->gameObject().SetActive(false);
}

void GamePlayScreen::FitRow(engine::Transform& row, size_t icons) {
  auto* rect = row.gameObject().GetComponent<engine::RectTransform>();
  auto* iconRect = iconEnemy ? iconEnemy->GetComponent<engine::RectTransform>() : nullptr;
  // The zero test also protects the subtraction below: icons is unsigned, so icons - 1 would wrap
  // to a huge number.
  if (!rect || !iconRect || icons == 0) return;
  const auto* layout = row.gameObject().GetComponent<engine::LinearLayoutGroup>();
  const float spacing = layout ? layout->spacing : 0;
  const float needed =
      static_cast<float>(icons) * iconRect->sizeDelta.x + static_cast<float>(icons - 1) * spacing;
  // Shrinks but never enlarges. Ten icons 80 wide with spacing 10 need 800 + 90 = 890; in a row
  // 600 wide the scale is 600 / 890, about 0.67. Three icons need 260, and the ratio above 1 is
  // capped at 1.
  const float scale = std::min(1.0f, rect->sizeDelta.x / needed);
  row.SetLocalScale({scale, scale, 1});
}

void GamePlayScreen::KillEnemy() {
  // Counted before the mode test, so the total also grows in PVP and stealth, where no icon
  // changes.
  numbOfKill += 1;
  const GAME_MODE mode = UIManager::GameMode;
  if (mode != GAME_MODE::NORMAL && mode != GAME_MODE::SPECIAL) return;
  const auto& defeat = mode == GAME_MODE::SPECIAL ? sprXmasDefeat : spriIconDefeat;
  const size_t count = listEnemy.size() + listBoss.size();
  // Repaints from the first icon on each kill: after the third, icons 0 to 2 get the defeat sprite
  // again. The other two bounds stop the loop when kills outnumber the foes or the icons.
  for (size_t i = 0; i < count && i < static_cast<size_t>(numbOfKill) && i < listIcon.size(); ++i) {
    if (engine::Image* image = listIcon[i].Get()) image->SetSprite(defeat);
  }
}

void GamePlayScreen::ClickReloadLevel() {
  if (Controller::PlayerController::isGameOver) return;
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  if (auto* map = View::MapView::Instance()) map->ClickReset();
}

void GamePlayScreen::ClickBack() {
  if (auto* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
  if (UIManager* ui = UIManager::Instance()) ui->ChangeMainMode();
}

void GamePlayScreen::SetInfoListEnemyForResult(ResultScreen& resultScreen) {
  engine::Image* icon = iconEnemy.Get();
  if (!icon || !icon->transform().parent()) return;
  resultScreen.GetInfoListEnemy(*icon->transform().parent());
}

void GamePlayScreen::ShowCountTime() {
  if (!animCountTime) return;
  animCountTime->SetActive(true);
  PopCount();
  StartRoutine(CountTime());
}

void GamePlayScreen::PopCount() {
  if (!lbCountTime) return;
  engine::Transform& label = lbCountTime->transform();
  // A tween still running on the label would keep writing its scale and spoil the jump to 1.6, so
  // it is ended first.
  engine::Tweens::Kill(label);
  label.SetLocalScale({1.6f, 1.6f, 1});
  engine::Tweens::Scale(label, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

// Takes 3.9 seconds in all: three waits of 1 second and a last one of 0.9. The label keeps
// whatever text it already had for the first second, because the first write here is "2".
engine::Routine GamePlayScreen::CountTime() {
  co_await engine::WaitSeconds(1);
  if (lbCountTime) lbCountTime->SetText("2");
  PopCount();
  co_await engine::WaitSeconds(1);
  if (lbCountTime) lbCountTime->SetText("1");
  PopCount();
  co_await engine::WaitSeconds(1);
  if (lbCountTime) lbCountTime->SetText("Start");
  PopCount();
  co_await engine::WaitSeconds(0.9);
  SetShown(animCountTime, false);
  if (auto* hero = Controller::PlayerController::Instance.Get()) hero->HideName();
}

}  // namespace Vantor::UI
