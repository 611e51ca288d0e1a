// The in-game HUD: the enemy icon row, the kill marks, the reset or back button and the
// pre-duel count-down.
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor::Controller {
class EnemyController;
class BossController;
}  // namespace Vantor::Controller

namespace Vantor::UI {

class ResultScreen;

// TODO: the icon row, the kill marks, the buttons and the count-down arrive with the HUD.
class GamePlayScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GamePlayScreen>&) {}

  // TODO: builds one enemy icon per entry; does nothing yet.
  void SetListEnemy(const std::vector<engine::Handle<Controller::EnemyController>>&,
                    const std::vector<engine::Handle<Controller::BossController>>&) {}
  // TODO: marks one more icon defeated; does nothing yet.
  void KillEnemy() {}
  // TODO: lends the icon row to the fail panel; does nothing yet.
  void SetInfoListEnemyForResult(ResultScreen&) {}
  // TODO: runs the "2", "1", "Start" count-down; does nothing yet.
  void ShowCountTime() {}
};

}  // namespace Vantor::UI
