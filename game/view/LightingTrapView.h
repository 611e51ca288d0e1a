// An electric trap: its lightning is on for GameData.TimeShowLightingTrap seconds, off for
// TimeHideLightingTrap, forever, humming "Electric" while it is on and on screen.
#pragma once

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace Vantor::View {

class LightingTrapView : public engine::Component {
 public:
  // The lightning and whatever on it hurts the hero.
  engine::Handle<engine::GameObject> lighting;

  static void Describe(engine::TypeBuilder<LightingTrapView>& t) {
    t.Field("lighting", &LightingTrapView::lighting);
  }

  // Whether the trap's position lies inside the main camera's view volume.
  bool InView() const;

 protected:
  void OnBegin() override;

 private:
  engine::Routine Cycle();
};

}  // namespace Vantor::View
