// The tutorial room's director: the demonstration mini screen and the highlight marks.
// Only what other Parts call exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor {

// TODO: the demonstration, the marks and the gates arrive with the tutorial.
class TutorialController : public engine::Component {
 public:
  // The controller created last; empty outside a tutorial room.
  static inline engine::Handle<TutorialController> Instance;

  static void Describe(engine::TypeBuilder<TutorialController>&) {}

  // TODO: starts the room's lesson when play begins; does nothing yet.
  void Play() {}
  // TODO: hides the demonstration when the room is won; does nothing yet.
  void HideMiniScreen() {}

 protected:
  void OnCreate() override { Instance = this; }
};

}  // namespace Vantor
