// The play scene's screen manager. For now the game-wide mode and the level-end entries the
// hero calls live here; the screens, popups and transitions come with the screen manager's work.
#pragma once

#include "foundation/Singleton.h"
#include "scene/Registry.h"
#include "ui/GAME_MODE.h"

namespace Vantor::UI {

// TODO: the screen references, the screen switching and the rating schedule arrive with the
// screen manager; until then the level-end entries only trace which screen was asked for.
class UIManager : public Singleton<UIManager> {
 public:
  // Survives scene reloads; set at start-up from the launch mode, then by the mode entries.
  static inline GAME_MODE GameMode = GAME_MODE::NORMAL;

  static void Describe(engine::TypeBuilder<UIManager>&) {}

  // TODO: the result screen's fail view with the revive offer; traced only.
  void ShowFailScreen();
  // TODO: the result screen's lose view; traced only.
  void ShowLoseScreen();
  // TODO: the result screen's win view and the rating schedule; traced only.
  void ShowWinScreen();
  // TODO: the result screen's end-of-tutorial view; traced only.
  void ShowEndTutorial();
};

}  // namespace Vantor::UI
