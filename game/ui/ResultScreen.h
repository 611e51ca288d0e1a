// The end-of-attempt screen: fail with revive, loss, the wins and their rewards, the
// skin-progress bar, the Christmas star bar and the advance to the next level.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace Vantor::UI {

// TODO: the panels, rewards and level advance arrive with the result screen.
class ResultScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ResultScreen>&) {}

  // TODO: each of these shows its panel; none does anything yet.
  void ShowFail() {}
  void ShowLose() {}
  void ShowWin(bool /*isDelay*/) {}
  void ShowEndTutorial() {}
  void ShowWinXmas(int /*numbStar*/) {}
  // TODO: borrows the HUD's icon row for the fail panel; does nothing yet.
  void GetInfoListEnemy(engine::Transform& /*info*/) {}
};

}  // namespace Vantor::UI
