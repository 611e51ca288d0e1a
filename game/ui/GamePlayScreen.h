// The in-game HUD: the enemy icon row, the kill marks, the reset or back button and the
// pre-duel count-down.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Vantor::Controller {
class EnemyController;
class BossController;
}  // namespace Vantor::Controller

namespace Vantor::UI {

class ResultScreen;

class GamePlayScreen : public engine::Component {
 public:
  engine::Handle<engine::Image> iconEnemy;
  std::shared_ptr<const engine::Sprite> sprIconEnemy;
  std::shared_ptr<const engine::Sprite> spriIconDefeat;
  std::shared_ptr<const engine::Sprite> sprXmasEnemy;
  std::shared_ptr<const engine::Sprite> sprXmasDefeat;
  // The count-down's object; each number pops in with a scale tween.
  engine::Handle<engine::GameObject> animCountTime;
  engine::Handle<engine::Text> lbCountTime;
  engine::Handle<engine::GameObject> btnReset;
  engine::Handle<engine::GameObject> btnBack;

  std::vector<engine::Handle<engine::Image>> listIcon;
  std::vector<engine::Handle<Controller::EnemyController>> listEnemy;
  std::vector<engine::Handle<Controller::BossController>> listBoss;
  int numbOfKill = 0;

  static void Describe(engine::TypeBuilder<GamePlayScreen>& t);

  // One icon per enemy and boss (none in stealth rooms); the template is hidden.
  void SetListEnemy(const std::vector<engine::Handle<Controller::EnemyController>>& enemies,
                    const std::vector<engine::Handle<Controller::BossController>>& bosses);
  // Marks one more icon defeated, filling from the left whichever enemy died.
  void KillEnemy();
  // Reloads the play scene unless the hero's level is already over.
  void ClickReloadLevel();
  // The PVP exit: back to the campaign through the screen manager.
  void ClickBack();
  // Lends the icon row (the template's parent) to the fail panel.
  void SetInfoListEnemyForResult(ResultScreen& resultScreen);
  // "2", "1", "Start" a game second apart, then hides itself and the hero's name tag.
  void ShowCountTime();

 protected:
  void OnBegin() override;

 private:
  // Many foes would run the row under the corner buttons; it shrinks to its own width.
  void FitRow(engine::Transform& row, size_t icons);
  engine::Routine CountTime();
  void PopCount();
};

}  // namespace Vantor::UI
