// The play scene's screen manager. For now only the game-wide mode lives here; the screens,
// popups and transitions it switches between come with the screen manager's own work.
#pragma once

#include "foundation/Singleton.h"
#include "scene/Registry.h"
#include "ui/GAME_MODE.h"

namespace Vantor::UI {

// TODO: the screen references, the screen switching and the rating schedule arrive with the
// screen manager; until then this class holds nothing but the mode.
class UIManager : public Singleton<UIManager> {
 public:
  // Survives scene reloads; set at start-up from the launch mode, then by the mode entries.
  static inline GAME_MODE GameMode = GAME_MODE::NORMAL;

  static void Describe(engine::TypeBuilder<UIManager>&) {}
};

}  // namespace Vantor::UI
