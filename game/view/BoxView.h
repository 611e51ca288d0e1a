// A box the hero kicks or flies into. Only what the hero's rope pull uses exists so far.
#pragma once

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"

namespace Vantor::Controller {

// TODO: the kick, the projectile flight, the burst and the coins arrive with the physics
// props; until then a box only carries its tutorial hint.
class BoxView : public engine::Component {
 public:
  // A tutorial hint shown with the box; may be absent.
  engine::Handle<engine::GameObject> tutorial;

  static void Describe(engine::TypeBuilder<BoxView>& t) { t.Field("tutorial", &BoxView::tutorial); }

  // Switches the tutorial hint off if there is one.
  void DeActiveTutorial() {
    if (tutorial) tutorial->SetActive(false);
  }
  bool CheckTutorial() const { return static_cast<bool>(tutorial); }
};

}  // namespace Vantor::Controller
