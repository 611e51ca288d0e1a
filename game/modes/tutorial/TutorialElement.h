// The base of the demonstration scripts: a copy of the lesson's demonstration carries one,
// and its scripted hero is pressed and released as a player would.
#pragma once

#include <functional>

#include "scene/Component.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace Vantor::Controller {
class PlayerController;
}

namespace Vantor {

class TutorialElement : public engine::Component {
 public:
  // The demonstration's own hero (a bot: it never takes the player's touches).
  engine::Handle<Controller::PlayerController> controller;

  static void Describe(engine::TypeBuilder<TutorialElement>& t);

  // Starts the script. The copy is made after play began, so its hero never heard the start
  // of play: it is marked started here, or it would ignore every press.
  virtual void Init();
  // Waits `time` scaled seconds, then runs `action`.
  engine::Routine IE_Event(float time, std::function<void()> action);

 protected:
  void Press();
  void Release();
  // Ends the loop: the controller replaces this copy by a fresh one.
  static void EndLoop();
};

}  // namespace Vantor
