/*
 * Waits a short delay, marks the hero as started and runs the map's start routine.
 */
#include "view/TestPlayStarter.h"

#include "controller/hero/PlayerController.h"
#include "view/MapView.h"

namespace Vantor::View {

void TestPlayStarter::OnBegin() { StartRoutine(StartAfterDelay()); }

engine::Routine TestPlayStarter::StartAfterDelay() {
  co_await engine::WaitSeconds(delay);
  MapView* map = MapView::Instance();
  if (!map) co_return;
  // In a tutorial the hero's flag is left alone.
  if (!map->isTutorial) {
    if (Controller::PlayerController* hero = Controller::PlayerController::Instance.Get()) {
      hero->isStartGame = true;
    }
  }
  // Started on the map, so the routine belongs to it and not to this component.
  map->StartRoutine(map->OnStartGameProcess());
}

}  // namespace Vantor::View

ENGINE_COMPONENT(Vantor::View::TestPlayStarter)
